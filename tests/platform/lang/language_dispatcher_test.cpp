/*
 * Checks the dispatcher's defaults and how it tells listeners and the Qt signal about a language
 * change.
 */
#include "platform/lang/language_dispatcher.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using platform::lang::LanguageDispatcher;

TEST(LanguageDispatcher, ThreeLanguagesPortugueseActive)
{
    LanguageDispatcher d;
    EXPECT_EQ(d.languageNames(), (QStringList { "Portuguese", "Spanish", "English" }));
    EXPECT_EQ(d.active(), LanguageDispatcher::Portuguese);
}

// The second 2 is no change and is not announced. The listener hears 2 and 7 and is gone before 3,
// while the signal spy counts all three changes.
TEST(LanguageDispatcher, ListenersHearRealChangesAndOddValuesAreKept)
{
    LanguageDispatcher d;
    QSignalSpy spy(&d, &LanguageDispatcher::activeChanged);
    QList<int> heard;
    const int id = d.addListener([&](int l) { heard.append(l); });
    d.setActive(2);
    d.setActive(2);
    d.setActive(7); // a host may send anything; it is kept as given
    EXPECT_EQ(d.active(), 7);
    d.removeListener(id);
    d.setActive(3);
    EXPECT_EQ(heard, (QList<int> { 2, 7 }));
    EXPECT_EQ(spy.count(), 3);
}

// The id is captured by reference because it is known only after addListener returns. Removal
// during the callback must hold for the next change, so the count stays at 1.
TEST(LanguageDispatcher, ListenerMayRemoveItselfWhileNotified)
{
    LanguageDispatcher d;
    int calls = 0;
    int id = 0;
    id = d.addListener([&](int) {
        ++calls;
        d.removeListener(id);
    });
    d.setActive(2);
    d.setActive(3);
    EXPECT_EQ(calls, 1);
}
