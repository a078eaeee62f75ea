/*
 * Keeps the main window's frame and splitter position in the settings' MainWindow element.
 * ReadGeometry starts from the design size centred on the primary screen's available area, moves
 * it to a stored Left or Top, and takes the stored width and height, or the current ones. It also
 * keeps the stored splitter position for WindowSplitter1_InitialPosition to apply once the layout
 * has sized the splitter. StoreGeometry writes back the same five values.
 */
#include "frmMain.h"

#include "app/App.h"
#include "engine/XmlUtilities.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <cmath>
#include <limits>

namespace {
const QString kElement = QStringLiteral("MainWindow");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kSplitterPosition = QStringLiteral("SplitterPosition");
// A stored Left or Top of exactly this means: not stored, keep the window system's placement.
constexpr int kNotStored = -1;

// The number at the start of a stored text, as the settings have always been read: blanks before
// it are skipped, a sign, digits, a fraction and an exponent are taken, the rest is ignored; no
// number reads as 0. The fraction is cut off.
int WholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    const auto digitsFrom = [&trimmed](qsizetype at) {
        // Only ASCII digits count, so a full-width or Arabic-Indic digit ends the number.
        while (at < trimmed.size() && trimmed.at(at).isDigit() && trimmed.at(at).unicode() < 128)
            ++at;
        return at;
    };
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    const qsizetype integerStart = end;
    end = digitsFrom(end);
    bool hasDigits = end > integerStart;
    if (end < trimmed.size() && trimmed.at(end) == u'.') {
        const qsizetype fractionEnd = digitsFrom(end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits)
        return 0;
    // An exponent is taken only with at least one digit: "5e" and "5e+" both read as 5.
    if (end < trimmed.size() && (trimmed.at(end) == u'e' || trimmed.at(end) == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < trimmed.size() && (trimmed.at(exponent) == u'-' || trimmed.at(exponent) == u'+'))
            ++exponent;
        const qsizetype exponentEnd = digitsFrom(exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    // Worked example: "  12.7e1px" is cut to "12.7e1", which is 127.0, giving 127. "-3.9" gives
    // -3, and "abc" gives 0.
    const double value = std::trunc(trimmed.left(end).toDouble());
    // Out-of-range values are pinned rather than wrapped: "1e20" gives the largest int.
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

int ReadValue(const QDomElement& node, const QString& name, const QString& defaultValue)
{
    // The default text goes through the same parsing as a stored one, so a missing entry yields
    // the default number.
    return WholeNumber(Utilities::GetNamedNodeValue(node, name, defaultValue, true));
}
} // namespace

QRect frmMain::FrameworkPlacement() const
{
    QRect placed(QPoint(0, 0), kDesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        placed.moveCenter(screen->availableGeometry().center());
    return placed;
}

void frmMain::ReadGeometry()
{
    const QDomElement node = App().SettingsManager->GetNamedNode(kElement);
    QRect placed = FrameworkPlacement();
    const int left = ReadValue(node, kLeft, QString::number(kNotStored));
    const int top = ReadValue(node, kTop, QString::number(kNotStored));
    if (left != kNotStored)
        placed.moveLeft(left);
    if (top != kNotStored)
        placed.moveTop(top);
    // Width and height are set after the move, so the stored left and top edges stay where they
    // are.
    placed.setWidth(ReadValue(node, kWidth, QString::number(width())));
    placed.setHeight(ReadValue(node, kHeight, QString::number(height())));
    setGeometry(placed);
    m_SplitterPosition = ReadValue(node, kSplitterPosition, QString::number(SplitterPosition()));
}

void frmMain::StoreGeometry()
{
    const QDomElement node = App().SettingsManager->GetNamedNode(kElement);
    const QRect placed = geometry();
    Utilities::SetNamedNodeValue(node, kLeft, QString::number(placed.left()));
    Utilities::SetNamedNodeValue(node, kTop, QString::number(placed.top()));
    Utilities::SetNamedNodeValue(node, kWidth, QString::number(placed.width()));
    Utilities::SetNamedNodeValue(node, kHeight, QString::number(placed.height()));
    Utilities::SetNamedNodeValue(node, kSplitterPosition, QString::number(SplitterPosition()));
}

// Before the window is shown, the splitter has no real sizes yet, so the design value stands in.
// With no panes, value(0) gives 0.
int frmMain::SplitterPosition() const { return m_Shown ? WindowSplitter1->sizes().value(0) : kDesignSplitterPosition; }

void frmMain::WindowSplitter1_InitialPosition()
{
    // The splitter shares out its real width only once the window's layout has sized it.
    layout()->activate();
    const int available = WindowSplitter1->width() - WindowSplitter1->handleWidth();
    // Worked example: width 800, handle 5, position 200 gives sizes {200, 595}. A position beyond
    // 795 leaves the second pane at 0.
    WindowSplitter1->setSizes({m_SplitterPosition, std::max(0, available - m_SplitterPosition)});
}
