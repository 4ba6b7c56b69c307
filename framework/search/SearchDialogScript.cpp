#include "SearchDialogScript.h"

#include "platform/runtime/ui/form.h"
#include "platform/runtime/ui/guard.h"

#include <QMetaObject>
#include <QPointer>

namespace framework::search {

namespace {
    SearchDialogScript& currentScript()
    {
        static SearchDialogScript script;
        return script;
    }
} // namespace

SearchDialogScript setSearchDialogScript(SearchDialogScript script)
{
    SearchDialogScript previous = std::move(currentScript());
    currentScript() = std::move(script);
    return previous;
}

int runSearchModal(platform::runtime::Form& dialog)
{
    using platform::runtime::Form;
    if (SearchDialogScript script = currentScript()) {
        // Posted calls run in order. This one is posted before the show, so it only re-posts the
        // script from the loop's first turn: the script then runs after whatever the show queued.
        QPointer<Form> form(&dialog);
        QMetaObject::invokeMethod(
            &dialog,
            [form, script] {
                QMetaObject::invokeMethod(
                    form.data(),
                    [form, script] {
                        if (!form || !form->isShownModal() || form->modalResult() != Form::mrNone)
                            return;
                        platform::runtime::runGuarded(form.data(), [&] { script(*form); });
                        if (form && form->isShownModal() && form->modalResult() == Form::mrNone)
                            form->setModalResult(Form::mrCancel);
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
    return dialog.showModal();
}

} // namespace framework::search
