#pragma once
#include "printer_device.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace platform::report {

// The print step of the reports: a printer with its copies, or a file (PDF,
// the default type, or a report archive where the report allows one), and
// the pages to print. OK writes the choice into the request: the printer's
// name, copies and range, a PDF file as the printer's output, or the
// archive's file name. OK stays off while a file is chosen without a name.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintDialog(PrintRequest& request, QWidget* parent = nullptr);

    void accept() override;

    QRadioButton* toPrinter;
    QComboBox* printerName;
    QSpinBox* copies;
    QRadioButton* toFile;
    QComboBox* fileType; // 0 PDF, 1 report archive
    QLineEdit* fileName;
    QPushButton* browse;
    QRadioButton* allPages;
    QRadioButton* currentPage;
    QRadioButton* pageRange;
    QSpinBox* fromPage;
    QSpinBox* toPage;
    QDialogButtonBox* buttons;

private:
    // The file name with the suffix of the chosen type.
    QString chosenFileName() const;
    void browseForFile();
    void updateState();

    PrintRequest& m_request;
};

} // namespace platform::report
