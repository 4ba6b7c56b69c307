#pragma once
// The shared data module: the database "Data_Base" every query of the module
// goes through, the language dispatcher the report forms and Qt's own texts
// follow, and the grid pack's ini localizer. One instance per module (DataModule_Library), created
// at load after the shared forms and freed by LibExit.

#include "platform/db/database.h"
#include "platform/lang/ini_localizer.h"
#include "platform/lang/language_dispatcher.h"
#include "platform/lang/qt_translations.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    platform::db::Database Database1;
    platform::lang::LanguageDispatcher* siLangDispatcher_Main;
    // Qt's own dialogs and standard buttons follow the dispatcher's language.
    platform::lang::QtTranslations* qtTranslations;
    platform::lang::IniLocalizer cxLocalizer;

    // Creation handler: loads "traducaodevexpress.ini" from the host program's
    // folder when it is there.
    void DataModuleCreate();
    // After-connect set-up of a connection the module opened itself: the ERP
    // role, the national-language settings and the default company.
    void Database1AfterConnect(platform::db::Database& sender);
    // Makes `codigo_empresa` the connection's session company.
    void SetEmpresa(double codigo_empresa);

    // The design-time parameter list, used only when the module connects by
    // itself before DBSync replaced it.
    static QStringList designTimeParams();

    // Folder searched for the translation file; the host program's folder
    // unless a test points it elsewhere.
    static QString hostProgramFolder();
    static void setHostProgramFolder(const QString& folder);

    // Name of the setting that holds the role password.
    static QString rolePasswordSetting() { return QStringLiteral("KORVO_ROLE_PASSWORD"); }
};

// The module's instance; nullptr before load and after LibExit.
extern TDataModule_Library* DataModule_Library;
