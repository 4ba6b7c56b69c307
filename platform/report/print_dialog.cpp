/*
 * Builds the print step's window from a PrintRequest and writes the user's choice back into it.
 * The constructor only reads the request to preset the widgets; later changes of destination, file
 * name or page range go through updateState(), which decides what is enabled, OK included.
 * accept() alone changes the request, so a cancelled dialog leaves the printer and the archive
 * name as they were. The index of the file type box selects suffix, filter and output alike, so
 * the order of its entries must stay as it is.
 */
#include "print_dialog.h"

#include "report_archive.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::report {

namespace {

    // Takes the index of the file type box; anything but 1 counts as PDF.
    QString suffixOf(int type)
    {
        return type == 1 ? ReportArchive::fileSuffix() : QStringLiteral("pdf");
    }

    QString filterOf(int type)
    {
        return type == 1 ? QStringLiteral("Arquivo do relatório (*.raf)")
                         : QStringLiteral("PDF (*.pdf)");
    }

} // namespace

PrintDialog::PrintDialog(PrintRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_request(request)
{
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Imprimir"));
    auto* root = new QVBoxLayout(this);

    // Radio buttons exclude each other within one parent. Destination and pages therefore sit in
    // separate group boxes, or choosing a page option would uncheck the destination.
    auto* where = new QGroupBox(QStringLiteral("Destino"), this);
    auto* grid = new QGridLayout(where);
    toPrinter = new QRadioButton(QStringLiteral("&Impressora"), where);
    toPrinter->setObjectName(QStringLiteral("toPrinter"));
    printerName = new QComboBox(where);
    printerName->setObjectName(QStringLiteral("printerName"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    printerName->addItems(printers);
    // A printer already named in the request wins over the system's default.
    const QString current = request.printer.printerName().isEmpty()
        ? QPrinterInfo::defaultPrinterName()
        : request.printer.printerName();
    // indexOf() gives -1 for a printer that is no longer installed; the first one in the list is
    // then selected.
    printerName->setCurrentIndex(std::max<int>(0, printers.indexOf(current)));
    copies = new QSpinBox(where);
    copies->setObjectName(QStringLiteral("copies"));
    copies->setRange(1, 999);
    copies->setValue(std::max(1, request.printer.copyCount()));
    grid->addWidget(toPrinter, 0, 0);
    grid->addWidget(printerName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cópias"), where), 0, 3);
    grid->addWidget(copies, 0, 4, 1, 2);

    toFile = new QRadioButton(QStringLiteral("&Arquivo"), where);
    toFile->setObjectName(QStringLiteral("toFile"));
    fileType = new QComboBox(where);
    fileType->setObjectName(QStringLiteral("fileType"));
    fileType->addItem(filterOf(0));
    // Index 1 exists only when archives are allowed, so accept() can take it as the archive
    // without asking for the permission again.
    if (request.allowPrintToArchive)
        fileType->addItem(filterOf(1));
    fileName = new QLineEdit(request.printer.outputFileName(), where);
    fileName->setObjectName(QStringLiteral("fileName"));
    browse = new QPushButton(QStringLiteral("..."), where);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setToolTip(QStringLiteral("Escolher o arquivo"));
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    grid->addWidget(toFile, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Tipo"), where), 1, 1);
    grid->addWidget(fileType, 1, 2, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Nome"), where), 2, 1);
    grid->addWidget(fileName, 2, 2, 1, 3);
    grid->addWidget(browse, 2, 5);
    root->addWidget(where);

    auto* pages = new QGroupBox(QStringLiteral("Páginas"), this);
    auto* row = new QHBoxLayout(pages);
    allPages = new QRadioButton(QStringLiteral("&Todas"), pages);
    allPages->setObjectName(QStringLiteral("allPages"));
    currentPage = new QRadioButton(QStringLiteral("Página at&ual"), pages);
    currentPage->setObjectName(QStringLiteral("currentPage"));
    pageRange = new QRadioButton(QStringLiteral("&De"), pages);
    pageRange->setObjectName(QStringLiteral("pageRange"));
    fromPage = new QSpinBox(pages);
    fromPage->setObjectName(QStringLiteral("fromPage"));
    toPage = new QSpinBox(pages);
    toPage->setObjectName(QStringLiteral("toPage"));
    // A request without pages still gets the valid range 1 to 1.
    const int count = std::max(1, request.pageCount);
    fromPage->setRange(1, count);
    toPage->setRange(1, count);
    fromPage->setValue(1);
    toPage->setValue(count);
    row->addWidget(allPages);
    row->addWidget(currentPage);
    row->addWidget(pageRange);
    row->addWidget(fromPage);
    row->addWidget(new QLabel(QStringLiteral("a"), pages));
    row->addWidget(toPage);
    row->addStretch();
    root->addWidget(pages);
    allPages->setChecked(true);
    // A negative page means no viewer is showing one, so there is nothing for this choice to refer
    // to.
    currentPage->setEnabled(request.currentPage >= 0);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Imprimir"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    root->addWidget(buttons);

    // A file only where the report allows one; without a printer, only a file.
    const bool printerThere = !printers.isEmpty();
    toPrinter->setEnabled(printerThere);
    toFile->setEnabled(request.allowPrintToFile);
    // Either sign is enough: the PDF format without a name yet, or a name already set as the
    // printer's output.
    const bool wantsFile = request.printer.outputFormat() == QPrinter::PdfFormat
        || !request.printer.outputFileName().isEmpty();
    if (request.allowPrintToFile && (wantsFile || !printerThere))
        toFile->setChecked(true);
    else
        toPrinter->setChecked(true);

    // Connected only after all widgets exist and have their first values, because updateState()
    // reads most of them. The presets above therefore trigger nothing, and the call at the end
    // sets the first state.
    connect(toPrinter, &QRadioButton::toggled, this, &PrintDialog::updateState);
    connect(toFile, &QRadioButton::toggled, this, &PrintDialog::updateState);
    connect(fileName, &QLineEdit::textChanged, this, &PrintDialog::updateState);
    connect(pageRange, &QRadioButton::toggled, this, &PrintDialog::updateState);
    connect(fileType, &QComboBox::currentIndexChanged, this, [this](int type) {
        // The name follows the type: "x.pdf" becomes "x.raf" and back.
        const QString name = fileName->text().trimmed();
        const QString other = suffixOf(type == 1 ? 0 : 1);
        // Only the other type's suffix is replaced. For "x.pdf" and the archive type, left(5 - 3)
        // keeps "x." with its dot and the new suffix follows. A name such as "x.txt" stays as
        // typed here, and chosenFileName() completes it later.
        if (name.endsWith(QLatin1Char('.') + other, Qt::CaseInsensitive))
            fileName->setText(name.left(name.size() - other.size()) + suffixOf(type));
        updateState();
    });
    connect(browse, &QPushButton::clicked, this, &PrintDialog::browseForFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
    updateState();
}

// Works on the trimmed text and leaves the edit field itself unchanged.
QString PrintDialog::chosenFileName() const
{
    QString name = fileName->text().trimmed();
    // Without this an empty name would turn into a bare ".pdf".
    if (name.isEmpty())
        return name;
    const QString suffix = suffixOf(fileType->currentIndex());
    // Only the part after the last dot counts. With PDF chosen, "conta" becomes "conta.pdf",
    // "conta.v2" becomes "conta.v2.pdf" and "CONTA.PDF" stays as it is.
    if (QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        name += QLatin1Char('.') + suffix;
    return name;
}

void PrintDialog::browseForFile()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Imprimir em arquivo"),
        chosenFileName(), filterOf(fileType->currentIndex()));
    // An empty result means the file dialog was cancelled, and the typed name is kept. A new name
    // fires textChanged, which lets updateState() turn OK on.
    if (!chosen.isEmpty())
        fileName->setText(chosen);
}

// Derives every enabled state afresh from the checked buttons and the name, so it can run at any
// time and in any order of signals.
void PrintDialog::updateState()
{
    const bool file = toFile->isChecked();
    printerName->setEnabled(toPrinter->isChecked());
    copies->setEnabled(toPrinter->isChecked());
    fileType->setEnabled(file);
    fileName->setEnabled(file);
    browse->setEnabled(file);
    fromPage->setEnabled(pageRange->isChecked());
    toPage->setEnabled(pageRange->isChecked());
    // The name is trimmed as in chosenFileName(), so a name of spaces keeps OK off and accept()
    // never stores an empty file name.
    const bool ready = file ? !fileName->text().trimmed().isEmpty() : toPrinter->isChecked();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(ready);
}

// Copies the widgets into the request before closing, so the choice is complete when exec()
// returns.
void PrintDialog::accept()
{
    // accept() is public and can be called without the button, so the state of OK is tested here
    // too.
    if (!buttons->button(QDialogButtonBox::Ok)->isEnabled())
        return;
    QPrinter& printer = m_request.printer;
    if (pageRange->isChecked()) {
        printer.setPrintRange(QPrinter::PageRange);
        // The two boxes do not limit each other, so a reversed entry is put in order: 5 to 2
        // prints pages 2 to 5. These numbers are 1-based.
        printer.setFromTo(std::min(fromPage->value(), toPage->value()),
            std::max(fromPage->value(), toPage->value()));
    } else if (currentPage->isChecked()) {
        printer.setPrintRange(QPrinter::CurrentPage);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
    // A name left from before would send the pages to an archive, because PrinterDevice::print()
    // looks at the archive name first.
    m_request.archiveFileName.clear();
    if (toFile->isChecked()) {
        if (fileType->currentIndex() == 1) {
            m_request.archiveFileName = chosenFileName();
        } else {
            // The name alone selects nothing in the print step; the format makes the QPrinter
            // produce a PDF.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(chosenFileName());
        }
    } else {
        // PrinterDevice::print() takes a non-empty output name as a print to file, so a preset
        // name must go when a real printer is chosen.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName->currentText());
        printer.setCopyCount(copies->value());
    }
    QDialog::accept();
}

} // namespace platform::report
