// Exceptions thrown where Qt calls the system's code (slots, event overrides,
// timers) must reach the module's handler and never the event loop.
#include "platform/runtime/exception.h"
#include "platform/runtime/silent_abort.h"
#include "platform/runtime/ui/application.h"
#include "platform/runtime/ui/guard.h"
#include "platform/runtime/ui/message_box.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {

// One exception as the handler saw it. The text is copied because the exception reference is only
// good during the handler call; sender is kept for comparison and not owned.
struct Routed
{
    QObject* sender;
    QString message;
};

// Installs a recording handler on the process-wide Application for each test. The scripted boxes
// stand in for real message boxes, so a test can also check that nothing was shown to the user.
class GuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::instance().setExceptionHandler(
            [this](QObject* sender, const std::exception& e) {
                routed.append({ sender, QString::fromUtf8(e.what()) });
            });
    }
    // The handler captures this fixture, while the Application lives on after the test; left
    // installed, it would write into a destroyed list.
    void TearDown() override { Application::instance().setExceptionHandler(nullptr); }

    QList<Routed> routed;
    ScriptedMessageBoxes boxes;
};

// A widget whose mouse handler throws, guarded as every event
// override of the system is.
class ThrowingWidget : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        // The count goes up before the throw, so a test can tell that the event arrived apart from
        // whether its exception was routed. The first argument is the sender the handler receives.
        runGuarded(this, [this] {
            ++presses;
            throw Exception(QStringLiteral("falha no evento"));
        });
    }
};

} // namespace

TEST_F(GuardTest, SlotExceptionReachesHandlerWithSender)
{
    QPushButton button;
    connectGuarded(&button, &QPushButton::clicked, &button,
        [] { throw Exception(QStringLiteral("ORA-00001: unique constraint")); });
    button.click();
    ASSERT_EQ(routed.size(), 1);
    EXPECT_EQ(routed[0].message, "ORA-00001: unique constraint");
    EXPECT_EQ(routed[0].sender, &button);
    // The process goes on: a second click is routed again.
    button.click();
    EXPECT_EQ(routed.size(), 2);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GuardTest, EventOverrideExceptionReachesHandler)
{
    ThrowingWidget w;
    w.resize(50, 50);
    w.show();
    QTest::mouseClick(&w, Qt::LeftButton);
    // The second click shows that the first exception did not stop event delivery to the widget.
    QTest::mouseClick(&w, Qt::LeftButton);
    EXPECT_EQ(w.presses, 2);
    ASSERT_EQ(routed.size(), 2);
    EXPECT_EQ(routed[1].message, "falha no evento");
    EXPECT_EQ(routed[1].sender, &w);
}

TEST_F(GuardTest, TimerCallbackExceptionReachesHandler)
{
    QObject context;
    bool ran = false;
    // Even with a delay of 0 the callback waits for the event loop, so nothing has run until
    // qWaitFor below.
    guardedSingleShot(0, &context, [&] {
        ran = true;
        throw std::runtime_error("falha no timer");
    });
    QTimer repeating;
    int ticks = 0;
    connectGuarded(&repeating, &QTimer::timeout, &repeating, [&] {
        // Stopping has to come before the throw, which leaves the slot at once; otherwise the
        // timer would go on ticking and adding entries.
        if (++ticks == 2)
            repeating.stop();
        throw std::runtime_error("tique");
    });
    repeating.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran && ticks == 2; }, 5000));
    // One entry from the single shot and two from the repeating timer: each throw is routed, and
    // an exception in the first tick does not prevent the second.
    ASSERT_EQ(routed.size(), 3);
    EXPECT_EQ(routed[0].message, "falha no timer");
    EXPECT_EQ(routed[2].message, "tique");
}

TEST_F(GuardTest, SilentAbortIsSwallowed)
{
    QPushButton button;
    bool after = false;
    connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        throw SilentAbort();
        after = true;
    });
    button.click();
    // SilentAbort ends the slot like any other exception, but neither the handler nor a message
    // box hears of it.
    EXPECT_TRUE(routed.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(after);
}

TEST_F(GuardTest, SignalArgumentsArePassedWhenTheSlotTakesThem)
{
    QPushButton button;
    button.setCheckable(true);
    QList<bool> seen;
    int plain = 0;
    connectGuarded(&button, &QPushButton::toggled, &button, [&](bool on) { seen.append(on); });
    // This slot takes no argument although toggled carries a bool; both connections run on each
    // toggle, hence two counts for two toggles.
    connectGuarded(&button, &QPushButton::toggled, &button, [&] { ++plain; });
    button.toggle();
    button.toggle();
    EXPECT_EQ(seen, (QList<bool> { true, false }));
    EXPECT_EQ(plain, 2);

    // A slot taking fewer arguments than the signal gets the first ones.
    QObject model;
    QList<int> firsts;
    QTimer timer;
    connectGuarded(
        &button, &QAbstractButton::toggled, &model, [&](bool on) { firsts.append(on ? 1 : 0); });
    auto twoArgs = [&](int a) { firsts.append(a); };
    // safeSlot returns the guarded callable itself, so it can be called without a signal. The
    // lambda takes a single int: of the two arguments passed only the 7 reaches it.
    auto wrapper = safeSlot(&model, twoArgs);
    wrapper(7, QString("ignored"));
    EXPECT_EQ(firsts, QList<int> { 7 });
}

// Uses no fixture, since GuardTest would install a handler. With none set, the guard itself shows
// an error box with the exception's message and an OK button.
TEST(GuardWithoutHandler, PlainErrorBoxBeforeAHandlerIsInstalled)
{
    Application::instance().setExceptionHandler(nullptr);
    ScriptedMessageBoxes boxes;
    runGuarded(nullptr, [] { throw Exception(QStringLiteral("Conexão perdida")); });
    // An int is not a std::exception and has no message to show, yet it must be caught as well and
    // the box must still say something.
    runGuarded(nullptr, [] { throw 42; });
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(boxes.shown()[0].text, "Conexão perdida");
    EXPECT_EQ(boxes.shown()[0].buttons, QList<MsgButton> { MsgButton::OK });
    EXPECT_FALSE(boxes.shown()[1].text.isEmpty());
}

TEST(GuardWithoutHandler, FailingHandlerFallsBackToThePlainBoxWithTheOriginalMessage)
{
    ScriptedMessageBoxes boxes;
    Application::instance().setExceptionHandler(
        [](QObject*, const std::exception&) { throw std::runtime_error("handler broke"); });
    // The handler's own failure must not hide the first one: the box is expected to show this
    // text, not "handler broke".
    runGuarded(nullptr, [] { throw Exception(QStringLiteral("original")); });
    // Removes the throwing handler from the process-wide object, so that later tests do not run
    // into it.
    Application::instance().setExceptionHandler(nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "original");
}

TEST(ApplicationObject, ShutdownDeletesOwnedObjectsStillAlive)
{
    auto& app = Application::instance();
    // A QPointer turns null when its object is deleted, which lets the checks after shutdown
    // detect the deletion without touching freed memory.
    QPointer<QObject> kept = app.createForm<QObject>();
    QPointer<QWidget> form = app.createForm<QWidget>();
    QObject* gone = app.createForm<QObject>();
    delete gone; // freed early by its user: shutdown must not touch it
    EXPECT_TRUE(app.ownedObjects().contains(kept.data()));
    // Only the address is compared here; the object is already gone and must not be dereferenced.
    EXPECT_FALSE(app.ownedObjects().contains(gone));
    app.shutdown();
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(app.ownedObjects().isEmpty());
}

// A module's tear-down frees its application object with what it still owns;
// the next load starts from a fresh one.
TEST(ApplicationObject, DestroyInstanceFreesTheObjectAndWhatItOwns)
{
    QPointer<Application> app = &Application::instance();
    QPointer<QWidget> form = app->createForm<QWidget>();
    app->setExceptionHandler([](QObject*, const std::exception&) {});
    Application::destroyInstance();
    EXPECT_TRUE(app.isNull());
    EXPECT_TRUE(form.isNull());
    Application::destroyInstance(); // none left: nothing happens
    // This call to instance() makes a new object, so the handler set above must not carry over to
    // it.
    EXPECT_FALSE(Application::instance().hasExceptionHandler());
    EXPECT_TRUE(Application::instance().ownedObjects().isEmpty());
}

TEST(ApplicationObject, ReleaseIsDeferred)
{
    QPointer<QObject> o = Application::instance().createForm<QObject>();
    Application::release(o);
    EXPECT_FALSE(o.isNull());
    // Delivers just the pending deletions, without running an event loop. Until then the object
    // stays alive, so code still running inside one of its methods can finish after release.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(o.isNull());
}
