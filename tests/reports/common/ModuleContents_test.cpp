// What each module carries, read from the built libraries with nm: the
// withholding module is built without the base report form TF_Print_Form5,
// its export (dialog and spreadsheet writer), the consult base form and the
// multi-selection dialog; the FUNRURAL module has them all.

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace {

QString symbols(const char* library)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), { QStringLiteral("-C"), QString::fromLocal8Bit(library) });
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0) {
        ADD_FAILURE() << "nm failed on " << library << ": "
                      << nm.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(nm.readAllStandardOutput());
}

QString neededLibraries(const char* library)
{
    QProcess objdump;
    objdump.start(
        QStringLiteral("objdump"), { QStringLiteral("-p"), QString::fromLocal8Bit(library) });
    if (!objdump.waitForFinished(60000) || objdump.exitCode() != 0) {
        ADD_FAILURE() << "objdump failed on " << library;
        return {};
    }
    QStringList needed;
    const QString out = QString::fromUtf8(objdump.readAllStandardOutput());
    static const QRegularExpression line(QStringLiteral("NEEDED\\s+(\\S+)"));
    for (auto it = line.globalMatch(out); it.hasNext();)
        needed << it.next().captured(1);
    return needed.join(QLatin1Char(' '));
}

// Classes and routines only ruralacq_report carries.
const char* const kFunruralOnly[] = { "TF_Print_Form5", "TF_Consult_Form5", "TF_RelatorioExportar",
    "TF_PesquisaMultiplaSelecao5", "exportar_excel", "exportar_pdf" };

TEST(ModuleContents, WithholdingCarriesNoneOfTheFunruralOnlyFramework)
{
    const QString withholding = symbols(KORVO_WITHHOLDING);
    ASSERT_TRUE(withholding.contains(QStringLiteral("TF_RImpostoRetidoFonte")))
        << "nm reads the module's symbols";
    ASSERT_TRUE(withholding.contains(QStringLiteral("TF_Print_Form::")));
    for (const char* name : kFunruralOnly)
        EXPECT_FALSE(withholding.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(neededLibraries(KORVO_WITHHOLDING).contains(QStringLiteral("xlsxwriter")))
        << neededLibraries(KORVO_WITHHOLDING).toStdString();
}

TEST(ModuleContents, FunruralCarriesTheBaseReportFormAndItsDialogs)
{
    const QString funrural = symbols(KORVO_RURALACQ);
    for (const char* name : { "TF_Print_Form5", "TF_Consult_Form5", "TF_PesquisaMultiplaSelecao5" })
        EXPECT_TRUE(funrural.contains(QString::fromLatin1(name))) << name;
}

} // namespace
