#pragma once
// Where printed slips go. The installed printers come from Qt's printer list;
// tests put a catalogue of their own in its place and turn the printer into a
// PDF file, since a test machine has no printer.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPrinter;

namespace platform::report {
class Document;
}

namespace bq {

// The names of the installed printers, in the system's order.
std::vector<std::string> ImpressorasInstaladas();
// Replaces the printer list (an empty function restores the system's).
void DefinirCatalogoImpressoras(std::function<std::vector<std::string>()> catalogo);

// Called on the printer just before a slip is printed, with the printer name
// the slip asked for ("" = the default printer). An empty function removes it.
void DefinirPreparoImpressora(
    std::function<void(QPrinter&, const std::string& impressora)> preparo);

// Prints every page of a slip, one copy on A4, without a dialog, on the named
// printer ("" = the default one). Throws when the printer cannot be opened.
void ImprimirBoleto(const platform::report::Document& documento, const std::string& impressora,
    const QString& nomeDocumento);

} // namespace bq
