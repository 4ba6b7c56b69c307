#pragma once
// The grid pack's table view over a query, as the system's screens use it:
// columns chosen by field name with their captions and widths (width 0 = the
// rest of the row), centred or aligned headers, an optional check-box column,
// a footer with summaries formatted by formatFloat, and local sorting by a
// click on a column title.
//
// Distinct from DbGrid on purpose: to the form's Enter rule it is an ordinary
// control.

#include "platform/widgets/query_model.h"

#include <QList>
#include <QTableView>
#include <QWidget>

class QSortFilterProxyModel;

namespace platform::db {
class Query;
}

namespace platform::widgets {

class CxGrid : public QWidget
{
    Q_OBJECT
public:
    enum class Summary { Count, Sum, Min, Max, Average };

    explicit CxGrid(QWidget* parent = nullptr);

    void setQuery(platform::db::Query* query);
    platform::db::Query* query() const { return m_model->query(); }
    void refresh();

    // Returns the column's index.
    int addColumn(const QString& caption, const QString& fieldName, int width = 0);
    int columnCount() const { return int(m_fields.size()); }
    QString columnCaption(int column) const;
    int columnWidth(int column) const;
    void setHeaderAlignment(Qt::Alignment alignment);
    void setCheckColumn(int column);

    void setFooterVisible(bool on);
    bool footerVisible() const;
    // Summary of a column's field over all rows, shown in the footer under
    // the column as formatFloat(format, value). Count counts non-null cells;
    // Min, Max and Average of no value show nothing.
    void addFooterSummary(int column, Summary kind, const QString& format);
    QString footerText(int column) const;

    void setLocalSort(bool on);
    void sortByColumn(int column, Qt::SortOrder order);

    QTableView* view() const { return m_view; }
    QueryModel* queryModel() const { return m_model; }
    int rowCount() const;
    // The query row shown at a view row (they differ once sorted).
    int sourceRow(int viewRow) const;
    // The text shown in a cell, in view order.
    QString cellText(int viewRow, int column) const;

private:
    class Footer;
    struct FooterSummary
    {
        int column;
        Summary kind;
        QString format;
        QString text;
    };
    void recomputeFooter();
    void applyWidths();

    QueryModel* m_model;
    QSortFilterProxyModel* m_proxy;
    QTableView* m_view;
    Footer* m_footer;
    QStringList m_fields;
    QStringList m_captions;
    QList<int> m_widths;
    QList<FooterSummary> m_summaries;
};

} // namespace platform::widgets
