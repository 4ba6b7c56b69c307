#pragma once
// Private to the engine: tells a whole PDF file from a cut or holed one.
#include <QString>

namespace platform::report::detail {

// What keeps the file from being a whole PDF, or an empty text when it is
// whole: it ends with "%%EOF" after "startxref", that offset finds the
// cross-reference table, and every object the table lists starts where the
// table says. A write that failed anywhere (a full disk, a file size limit)
// cuts the tail or shifts what follows, and one of these fails.
QString pdfDefect(const QString& fileName);

} // namespace platform::report::detail
