/*
 * Turns one macro line into a complete report module: three C exports and the start-up and
 * tear-down that go with them. DBSync and the form export both pass through checkLoaded, so
 * whichever the host calls first runs the start-up; the other finds it done. The work itself is
 * handed to functions in korvo::module, each call wrapped in runExport. LibExit skips checkLoaded,
 * so calling it never starts a module that was not in use.
 */
#pragma once
// Declares a report module's three exports and its load/unload hooks over the
// shared entry-point code. Used once, in the module's main unit:
//
//   KORVO_REPORT_MODULE(ruralacq_report, Ex_F_RFunruralConferenciaAquisicaoProducaoRural,
//                       TF_RFunruralConferenciaAquisicaoProducaoRural,
//                       F_RFunruralConferenciaAquisicaoProducaoRural, registerExtras)
//
// The report form's unit declares FORM_VARIABLE and clears it when the form
// is destroyed. The exports never let an exception reach the host (see
// runExport).

#include "platform/db/connection.h"
#include "platform/runtime/ui/application.h"
#include "reports/common/ModuleEntry.h"

#include <QString>

#include <cstdio>

// C linkage keeps the name unmangled, so that the host can look the function up by its plain text,
// and default visibility keeps it in the library's symbol table even when the module is built with
// hidden symbols. C linkage also rules out two exports that share a name and differ only in their
// parameters.
#define KORVO_EXPORT extern "C" __attribute__((visibility("default")))

// Expand this at global scope and once per library, since DBSync and LibExit are fixed names. The
// local static in checkLoaded is built once: a std::exception from ON_LOAD or IniciaBiblioteca is
// caught and kept in failure, so start-up is not retried and each later DBSync or form call throws
// the same message again. ON_LOAD runs before IniciaBiblioteca, so it can't count on what that
// creates. FinalizaBiblioteca runs at unload even after a failed start-up. Comments in the body
// must be of the block kind, because a line comment would swallow the rest of the macro.
#define KORVO_REPORT_MODULE(MODULE, EXPORT, FORM_CLASS, FORM_VARIABLE, ON_LOAD)                    \
    namespace {                                                                                    \
    /* The start-up block runs on the first export call, not in a static                           \
       initialiser: by then every global of the module is constructed, and the                     \
       tear-down, registered after them, runs before their destructors at unload. */               \
    struct ModuleLifetime                                                                          \
    {                                                                                              \
        QString failure;                                                                           \
        ModuleLifetime()                                                                           \
        {                                                                                          \
            try {                                                                                  \
                ON_LOAD();                                                                         \
                korvo::module::IniciaBiblioteca(QStringLiteral(#MODULE));                          \
            } catch (const std::exception& e) {                                                    \
                failure = QString::fromUtf8(e.what());                                             \
                std::fprintf(stderr, #MODULE ": start-up failed: %s\n", e.what());                 \
            }                                                                                      \
        }                                                                                          \
        ~ModuleLifetime() { korvo::module::FinalizaBiblioteca(); }                                 \
    };                                                                                             \
    void checkLoaded()                                                                             \
    {                                                                                              \
        static ModuleLifetime lifetime;                                                            \
        if (!lifetime.failure.isEmpty())                                                           \
            throw std::runtime_error(lifetime.failure.toStdString());                              \
    }                                                                                              \
    }                                                                                              \
    KORVO_EXPORT void DBSync(void*, platform::db::DBHandle handle, void*)                          \
    {                                                                                              \
        korvo::module::runExport("DBSync", [&] {                                                   \
            checkLoaded();                                                                         \
            korvo::module::DBSync(handle);                                                         \
        });                                                                                        \
    }                                                                                              \
    KORVO_EXPORT void EXPORT(void*, bool modal)                                                    \
    {                                                                                              \
        korvo::module::runExport(#EXPORT, [&] {                                                    \
            checkLoaded();                                                                         \
            FORM_VARIABLE = platform::runtime::Application::instance().createForm<FORM_CLASS>();   \
            korvo::module::ExibeRelatorio(FORM_VARIABLE, modal);                                   \
        });                                                                                        \
    }                                                                                              \
    KORVO_EXPORT void LibExit()                                                                    \
    {                                                                                              \
        korvo::module::runExport("LibExit", [] { korvo::module::LibExit(); });                     \
    }
