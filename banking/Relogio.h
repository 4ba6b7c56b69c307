#pragma once
// The component's clock. Bank 237 with correspondent "422" writes the current
// year into its check digit and free field; tests pin it with RelogioFixo.
#include "TDateTime.h"

#include <functional>

namespace bq {

TDateTime Agora();

// Replaces the clock for the lifetime of the object (tests); restores the
// previous one on destruction.
class RelogioFixo
{
public:
    explicit RelogioFixo(TDateTime instante);
    ~RelogioFixo();
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;

private:
    std::function<TDateTime()> m_anterior;
};

} // namespace bq
