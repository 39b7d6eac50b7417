#pragma once

#include <QColor>
#include <QToolButton>

namespace ql {

class Prompts;

// A colour swatch button: shows its colour, opens the colour dialog on a
// click and raises colorChosen when the user confirms a colour, also the
// colour it already had. Setting the colour from code raises nothing.
class ColorSwatchButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ColorSwatchButton(Prompts &prompts, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The colour dialog's caption; empty keeps the dialog's own.
    void setDialogTitle(const QString &title) { m_title = title; }
    // Whether the colour dialog lets the user define custom colours.
    void setCustomColors(bool allowed) { m_customColors = allowed; }

signals:
    void colorChosen(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();

    Prompts &m_prompts;
    QColor m_color = Qt::white;
    QString m_title;
    bool m_customColors = true;
};

} // namespace ql
