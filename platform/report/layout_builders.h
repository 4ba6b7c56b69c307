#pragma once
// Short hands for layouts built in code: one call adds a component to a band
// with its font and alignment. A layout opens them with
// `using namespace platform::report::build;`.

#include "platform/report/band.h"
#include "platform/report/data_field.h"
#include "platform/report/font_style.h"
#include "platform/report/label.h"
#include "platform/report/rule.h"

#include <QString>

namespace platform::report::build {

// The system's report face (resolved to Liberation Sans by fontconfig).
FontSpec arial(double sizePt, bool bold = false, bool italic = false);

Label* label(Band& band, const QString& text, double left, double top, double width, double height,
    const FontSpec& font, Alignment alignment = Alignment::Left);

// An empty `displayFormat` leaves the field's default formatting.
DataField* field(Band& band, const QString& name, double left, double top, double width,
    double height, const FontSpec& font, Alignment alignment = Alignment::Left,
    const QString& displayFormat = {});

Rule* hrule(Band& band, double left, double top, double length, double thicknessPt = 0.75);

} // namespace platform::report::build
