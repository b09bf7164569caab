/* HelpTopics.h - the editor's help: one page for each help context number */
#pragma once

#include <vector>

namespace edrane {

/* The context numbers the windows ask for. */
enum HelpContext {
    HelpOverviewContext = 0x50001,
    HelpMessageListContext = 0x50002,
    HelpFindContext = 0x50003,
    HelpFileRestrictionsContext = 0x50004,
    HelpAttributeRestrictionsContext = 0x50005,
    HelpMessageDialogContext = 0x50006,
    HelpMultiFlagContext = 0x50007,
};

struct HelpTopic {
    int context;
    const char *title;
    /* The page: a little HTML (headings, paragraphs, lists, links
       "#context" to the other pages). */
    const char *page;
};

/* Every topic, in the order of their numbers. */
const std::vector<HelpTopic> &HelpTopics();
/* The topic of a context number; the overview for a number without one. */
const HelpTopic &HelpTopicOf(int context);

} // namespace edrane
