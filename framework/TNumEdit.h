#pragma once
// Single-line edit for numbers. Focused, it shows the plain number (fixed
// notation with Decimals decimals) and lets through only the keys that make
// a valid number; unfocused, it paints the value itself, with thousand
// separators when ShowSeparator is on. Leaving it runs the range check.
//
// The value lives in the text only. The decimal separator is read from the
// format settings at each use.
//
// Signals: entered() when the focus comes in, exited() when it leaves and the
// range check passes, outOfRange() when the check fails (with no receiver the
// control beeps instead). Focus changes caused by popups or by switching
// windows are not entries or exits.

#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Reads the text (TextoParaValor); 0 while the text is the component's
    // name. Throws ConversionError for text the conversion cannot read, such as
    // a pasted lone separator.
    double Value() const;
    void setValue(double value);

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals); // 0..255

    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignmentProperty(Qt::Alignment alignment);

    double MinValue() const { return m_minValue; }
    void setMinValue(double v) { m_minValue = v; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double v) { m_maxValue = v; }

    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);

    // Runs before the filter with the typed character; it may change it or
    // clear it (set it to QChar()).
    std::function<void(QChar& key)> OnKeyPress;

    // The text painted while unfocused.
    QString paintedText() const;

    // The range check: true when the value may leave the control.
    bool ValidaFaixa();

    // "0" + the digits + the first decimal separator of `text`, converted;
    // negative when the text starts with a minus sign.
    static double TextoParaValor(const QString& text);

signals:
    void entered();
    void exited();
    void outOfRange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rewriteText();
    void filterKey(QKeyEvent* event);
    bool valueIsNegative() const;
    void refuse();

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    bool m_inside = false; // between an entry and a successful exit
    bool m_selectOnRelease = false;
    bool m_focusedByMouse = false;
};
