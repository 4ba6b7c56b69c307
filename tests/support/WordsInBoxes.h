#pragma once
// Checks a PDF's words against the boxes of the page model it was drawn
// from: a word that lies (by its middle) on a single-line text box must not
// reach past that box's edges. A field that overran its box into the next
// column shows up here, whichever box its middle falls in.

#include "tests/support/PdfWords.h"

#include "platform/report/document.h"
#include "platform/report/pdf_device.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace korvo::testing {

struct BoxCheck
{
    int wordsChecked = 0;
    QStringList overruns; // "page 2: 'EIRELI' 61.2..68.0 mm past its box 6.8..67.4 mm"
};

inline BoxCheck checkWordsInBoxes(const platform::report::Document& document,
    const std::vector<PdfWord>& words, double toleranceMm = 0.05)
{
    using platform::report::ItemKind;
    using platform::report::toMm;
    BoxCheck check;
    for (const PdfWord& word : words) {
        if (word.page < 0 || word.page >= document.pageCount())
            continue;
        // Designed boxes may overlap (a heading over two columns): a word is
        // in place when one of the boxes its middle lies in holds it whole.
        bool onABox = false;
        bool inside = false;
        QString box;
        for (const auto& item : document.page(word.page).items()) {
            if (item.kind != ItemKind::Text || !item.cutAtBox)
                continue;
            const double left = toMm(item.x);
            const double right = toMm(item.right());
            if (word.xMiddle() < left || word.xMiddle() > right || word.yMiddle() < toMm(item.y)
                || word.yMiddle() > toMm(item.bottom()))
                continue;
            onABox = true;
            if (word.xMin >= left - toleranceMm && word.xMax <= right + toleranceMm) {
                inside = true;
                break;
            }
            box = QStringLiteral("%1..%2").arg(left, 0, 'f', 2).arg(right, 0, 'f', 2);
        }
        if (!onABox)
            continue;
        ++check.wordsChecked;
        if (!inside)
            check.overruns << QStringLiteral("page %1: '%2' %3..%4 mm past its box %5 mm")
                                  .arg(word.page + 1)
                                  .arg(word.text)
                                  .arg(word.xMin, 0, 'f', 2)
                                  .arg(word.xMax, 0, 'f', 2)
                                  .arg(box);
    }
    return check;
}

// Writes the document to a PDF file and checks the file's words against the
// document's boxes.
inline BoxCheck writePdfAndCheckWordsInBoxes(
    const platform::report::Document& document, const QString& pdfFile)
{
    if (!platform::report::PdfDevice::write(document, pdfFile)) {
        ADD_FAILURE() << "the PDF was not written: " << pdfFile.toStdString();
        return {};
    }
    return checkWordsInBoxes(document, pdfWords(pdfFile));
}

} // namespace korvo::testing
