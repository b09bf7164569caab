/* HelpViewer.h - the editor's help window: a page for each help context number */
#pragma once

#include <QWidget>

class QListWidget;
class QTextBrowser;

/* Shows a topic of the help (HelpTopics.h) by its context number, with the
   list of topics beside it. One window for the program; it does not block
   the others. */
class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget *parent = nullptr);

    /* Shows the topic of a context number and brings the window up. */
    void showContext(int context);
    /* The context shown. */
    int context() const { return m_context; }

private:
    void showTopic(int context);

    QListWidget *m_topics;
    QTextBrowser *m_page;
    int m_context = 0;
};
