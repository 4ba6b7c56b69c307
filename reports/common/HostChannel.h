#pragma once
// What a module tells the demo host in its script mode about the report
// actions of the script, through properties of the process's one
// QApplication (the host and a module share nothing else): how many print or
// preview actions started, how many previews showed pages, and the PDF files
// printed. When the script ends the host compares them: an action that
// printed or showed nothing fails the run.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace korvo::hostscript {

inline constexpr char kActions[] = "korvo.script.actions";
inline constexpr char kPreviews[] = "korvo.script.previews";
inline constexpr char kPrinted[] = "korvo.script.printed";

inline void countAction()
{
    if (qApp)
        qApp->setProperty(kActions, qApp->property(kActions).toInt() + 1);
}

inline void countPreview()
{
    if (qApp)
        qApp->setProperty(kPreviews, qApp->property(kPreviews).toInt() + 1);
}

inline void addPrinted(const QString& path)
{
    if (qApp)
        qApp->setProperty(kPrinted, qApp->property(kPrinted).toStringList() << path);
}

struct Outcome
{
    int actions = 0;
    int previews = 0;
    QStringList printed;
};

inline Outcome outcome()
{
    if (!qApp)
        return {};
    return { qApp->property(kActions).toInt(), qApp->property(kPreviews).toInt(),
        qApp->property(kPrinted).toStringList() };
}

} // namespace korvo::hostscript
