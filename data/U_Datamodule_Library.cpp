/*
 * Builds the module's database connection, language dispatcher and translation localizer, and
 * prepares a connection on the server once it opens. The constructor sets the parameters and the
 * after-connect handler first and then loads the translation file, so a connection opened later
 * finds both in place. Database1AfterConnect takes on the ERP role, then sets the
 * national-language parameters and the company; SetEmpresa changes that company later with the
 * same statement.
 */
#include "data/U_Datamodule_Library.h"

#include "data/ModuleSession.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using platform::db::Database;
using platform::db::DatabaseError;
using platform::db::Query;

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// A function-local static is built on first use, so the folder can be set during the load of the
// module regardless of the order in which globals are initialised.
QString& hostFolderOverride()
{
    static QString folder;
    return folder;
}

// Both users of this statement bind the parameter by the name "empresa"; renaming it here means
// changing them too.
const QString kSetEmpresa = QStringLiteral("BEGIN KORVO.PKG_KORVO.SET_EMPRESA(:empresa); END;");

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner)
    , Database1(korvo::data::moduleSession(), QStringLiteral("Data_Base"), QStringLiteral("ORACLE"))
    , siLangDispatcher_Main(new platform::lang::LanguageDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->setActive(platform::lang::LanguageDispatcher::Portuguese);
    qtTranslations = new platform::lang::QtTranslations(*siLangDispatcher_Main, this);

    Database1.setLoginPrompt(false);
    Database1.params() = designTimeParams();
    // The handler captures this; that holds because Database1 is a member and cannot outlive the
    // object.
    Database1.setAfterConnect([this](Database& sender) { Database1AfterConnect(sender); });

    DataModuleCreate();
}

// Closing here, in the destructor body, happens while every member and child object still exists.
TDataModule_Library::~TDataModule_Library() { Database1.close(); }

QStringList TDataModule_Library::designTimeParams()
{
    return {
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

QString TDataModule_Library::hostProgramFolder()
{
    // An empty override means none, so setting an empty folder brings back the application's own
    // folder.
    if (!hostFolderOverride().isEmpty())
        return hostFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void TDataModule_Library::setHostProgramFolder(const QString& folder)
{
    hostFolderOverride() = folder;
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path
        = QDir(hostProgramFolder()).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path))
        return;
    // A damaged or unreadable file must not stop the module from loading:
    // the pack then simply keeps its built-in texts.
    try {
        // The localizer stays off while the file is loaded and the language selected, so
        // half-loaded texts are never active; a failed load or an exception leaves it off.
        cxLocalizer.setActive(false);
        if (!cxLocalizer.load(path))
            return;
        cxLocalizer.select(1);
        cxLocalizer.setActive(true);
    } catch (...) {
        cxLocalizer.setActive(false);
    }
}

// Both password checks come before the first statement, so a missing or malformed password raises
// a DatabaseError without anything being sent to the server.
void TDataModule_Library::Database1AfterConnect(Database& sender)
{
    const auto password = platform::runtime::setting(rolePasswordSetting());
    if (!password || password->isEmpty())
        throw DatabaseError(
            QStringLiteral("A senha do papel KORVO_USER não está configurada (ajuste %1).")
                .arg(rolePasswordSetting()));
    // The password travels inside the statement text: only a plain
    // identifier may get there.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plain.match(*password).hasMatch())
        throw DatabaseError(QStringLiteral(
            "A senha do papel KORVO_USER configurada em %1 tem caracteres inválidos.")
                                .arg(rolePasswordSetting()));

    // The query runs on the connection that just opened, and the role comes first so that the
    // calls after it run with the role's rights.
    Query query(sender);
    query.sql() = QStringList { QStringLiteral("SET ROLE KORVO_USER IDENTIFIED BY ") + *password };
    query.execSQL();

    query.sql() = QStringList { QStringLiteral("BEGIN KORVO.SET_NLS_PARAMETERS; END;") };
    query.execSQL();

    // The company falls back to 1 both when the parameter is absent and when its text is no
    // number; the second case resets the variable rather than rely on what a failed conversion
    // left in it.
    double empresa = 1;
    const QString text = sender.paramValue(QStringLiteral("DEFAULT COMPANY"));
    if (!text.isNull() && !platform::runtime::tryStrToFloat(text, empresa))
        empresa = 1;
    query.sql() = QStringList { kSetEmpresa };
    query.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    query.execSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    // This goes through the session's "Data_Base" and not through Database1 directly, the same way
    // the query routines find their connection, so they see the new company.
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql() = QStringList { kSetEmpresa };
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.execSQL();
}
