// Writes the slip of one typical title (bank 341's published example) as a
// PDF file, with the clock fixed, so that the same build always writes the
// same page: scripts/pictures turns it into the picture of docs/.
//   banking_boleto_exemplo FILE.pdf
#include "BankRegistry.h"
#include "Relogio.h"

#include "FixturaBoleto.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: banking_boleto_exemplo FILE.pdf\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    // The slip's file goes to the temporary folder under a name of its own.
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    try {
        bq::registerBuiltInBanks();
        bq::RelogioFixo relogio(bq::TDateTime::FromDateTime(2026, 12, 14, 15, 58, 3));
        bq::TbqTitulo titulo = TituloItau();
        bq::TStringList mensagem;
        const QString written = QString::fromStdString(titulo.GerarPDF("P", "A", mensagem));
        QFile::remove(target);
        if (!QFile::copy(written, target)) {
            std::fprintf(stderr, "banking_boleto_exemplo: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "banking_boleto_exemplo: %s\n", error.what());
        return 1;
    }
    return 0;
}
