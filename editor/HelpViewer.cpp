/* HelpViewer.cpp - the topics list and the page of the topic chosen */
#include "HelpViewer.h"

#include "AccessibleNames.h"
#include "HelpTopics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Qt::Window makes this a top-level window of its own, even when it is given a parent.
THelpViewer::THelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Message Editor for XLIFF file - Help"));
    desktop::setAccessibleRole(*this, QAccessible::Window);
    auto *topicsLabel = new QLabel(QStringLiteral("&Topics:"));
    m_topics = new QListWidget;
    m_topics->setObjectName(QStringLiteral("HelpTopics"));
    desktop::nameAfterLabel(topicsLabel, m_topics);
    for (const edrane::HelpTopic &topic : edrane::HelpTopics()) {
        auto *item = new QListWidgetItem(QString::fromUtf8(topic.title), m_topics);
        // Each item carries its context number, so a chosen row leads to its topic without relying
        // on the rows' order.
        item->setData(Qt::UserRole, topic.context);
    }
    m_topics->setMaximumWidth(200);
    m_page = new QTextBrowser;
    m_page->setObjectName(QStringLiteral("HelpPage"));
    m_page->setAccessibleName(QStringLiteral("Help page"));
    // The browser does not follow links itself; anchorClicked switches the topic instead, through
    // showContext.
    m_page->setOpenLinks(false);
    connect(m_topics, &QListWidget::currentRowChanged, this, [this](int row) {
        // row is -1 when the list has no current item.
        if (row >= 0)
            showTopic(m_topics->item(row)->data(Qt::UserRole).toInt());
    });
    /* Links name other topics by their numbers: "#327682". */
    connect(m_page, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { showContext(url.fragment().toInt()); });
    auto *left = new QVBoxLayout;
    left->addWidget(topicsLabel);
    left->addWidget(m_topics);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_page, 1);
    resize(720, 480);
}

void THelpViewer::showTopic(int context)
{
    const edrane::HelpTopic &topic = edrane::HelpTopicOf(context);
    // The number kept is the topic's, so for an unknown number context() reports the overview's.
    m_context = topic.context;
    m_page->setHtml(QString::fromUtf8(topic.page));
}

void THelpViewer::showContext(int context)
{
    const edrane::HelpTopic &topic = edrane::HelpTopicOf(context);
    for (int row = 0; row < m_topics->count(); ++row)
        if (m_topics->item(row)->data(Qt::UserRole).toInt() == topic.context)
            m_topics->setCurrentRow(row);
    // setCurrentRow already shows the page through currentRowChanged, but it emits nothing when
    // the row is already current, so the page is set here in any case.
    showTopic(topic.context);
    show();
    raise();
    activateWindow();
}
