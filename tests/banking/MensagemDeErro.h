#pragma once
// The text of the component's exception a call raises, or "(nada levantado)",
// so a test compares the exact message the user would read.
#include "Exception.h"

#include <functional>
#include <string>

inline std::string Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const bq::Exception& e) {
        return e.what();
    }
    return "(nada levantado)";
}
