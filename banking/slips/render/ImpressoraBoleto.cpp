/*
 * Lists printers and sends a finished slip document to one of them. Two replaceable functions,
 * held for the whole process, can take over the printer list and adjust the printer; both must be
 * set before the call they are meant to affect.
 */
#include "ImpressoraBoleto.h"

#include "../../Exception.h"

#include "platform/report/printer_device.h"
#include "platform/runtime/exception.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace bq {

namespace {
    std::function<std::vector<std::string>()>& Catalogo()
    {
        // Created on first use, so it can be set even while other static objects are being
        // initialised.
        static std::function<std::vector<std::string>()> catalogo;
        return catalogo;
    }

    std::function<void(QPrinter&, const std::string&)>& Preparo()
    {
        static std::function<void(QPrinter&, const std::string&)> preparo;
        return preparo;
    }
} // namespace

std::vector<std::string> ImpressorasInstaladas()
{
    // A replacement answers even when its list is empty; the system is not asked as well.
    if (Catalogo())
        return Catalogo()();
    std::vector<std::string> nomes;
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        nomes.push_back(nome.toStdString());
    return nomes;
}

void DefinirCatalogoImpressoras(std::function<std::vector<std::string>()> catalogo)
{
    Catalogo() = std::move(catalogo);
}

void DefinirPreparoImpressora(std::function<void(QPrinter&, const std::string&)> preparo)
{
    Preparo() = std::move(preparo);
}

void ImprimirBoleto(const platform::report::Document& documento, const std::string& impressora,
    const QString& nomeDocumento)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!impressora.empty())
        printer.setPrinterName(QString::fromStdString(impressora));
    printer.setDocName(nomeDocumento);
    printer.setCopyCount(1);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Runs after the settings above, so it can override them, for instance by turning the output
    // into a PDF file.
    if (Preparo())
        Preparo()(printer, impressora);
    try {
        platform::report::PrinterDevice::Options opcoes;
        opcoes.showDialog = false;
        platform::report::PrinterDevice::print(documento, printer, opcoes);
    } catch (const platform::runtime::Exception& e) {
        // Turns the report library's exception into this namespace's own, keeping its message;
        // other exception types pass through unchanged.
        throw Exception(e.message().toStdString());
    }
}

} // namespace bq
