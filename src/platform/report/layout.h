#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace est03::report {

class DataPipeline;

// A layout that cannot be built (bad JSON, unknown element type, a name used twice, ...).
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 8.0;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

enum class HAlign { Left, Center, Right };

// The smallest size a text marked to shrink is drawn at: below it a printed figure is no longer read.
inline constexpr double kSmallestShrunkPoints = 5.0;

enum class ElementType { Label, DataField, Sum, Count, Memo, SystemVariable, Image, Shape, Line, CheckBox, SubReport };

enum class SystemVariable { DateTime, Date, Time, PageNumber, PageCount, PageNofM };

enum class LineOrientation { Horizontal, Vertical };

enum class BandKind { PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter, Title, ColumnHeader, ColumnFooter };

struct SubReportLayout;

// One printable element of a band. Positions are millimetres from the band's top-left corner.
// Before-print handlers change these members through the setters; what they set stays until
// they set it again, as in any banded report designer.
struct Element {
    ElementType type = ElementType::Label;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    FontSpec font;
    HAlign align = HAlign::Left;
    bool visible = true;
    QColor color = Qt::black;

    QString text;            // label caption, memo text (lines separated by '\n')
    QString field;           // data field, memo field, field summed or counted
    QString displayFormat;   // Delphi-style number or date format
    bool blankWhenZero = true;
    bool wordWrap = false;
    bool stretch = false;    // grows downwards to show all its lines (memos always do)
    bool clip = false;       // a single line cut at the element's width, as a fixed-size text box shows it
    bool shrink = false;     // a single line wider than the element is drawn smaller until it fits,
                             // down to kSmallestShrunkPoints; what is still too wide is cut
    bool suppressRepeated = false;  // blank while equal to the previous line's value
    QString reprintOnGroup;         // ... but printed again after a break of this group
    bool reprintOnOverflow = false; // printed again when its band continues on a new page
    QString resetGroup;      // sums and counts: group whose break resets them; empty for the report

    SystemVariable variable = SystemVariable::DateTime;

    QImage picture;
    bool stretchPicture = true;
    bool centerPicture = true;

    QColor fill;             // shapes: invalid = no fill
    bool border = true;
    QColor borderColor = Qt::black;
    double lineWeight = 0.75;  // points, for lines and shape borders
    LineOrientation orientation = LineOrientation::Horizontal;

    bool checked = false;

    std::shared_ptr<SubReportLayout> subReport;

    void setText(const QString &t) { text = t; }
    void setLines(const QStringList &lines) { text = lines.join(QLatin1Char('\n')); }
    void setVisible(bool v) { visible = v; }
    void setPosition(double l, double t) { left = l; top = t; }
    void setLeft(double l) { left = l; }
    void setTop(double t) { top = t; }
    void setSize(double w, double h) { width = w; height = h; }
    void setPicture(const QImage &image) { picture = image; }
    void clearPicture() { picture = QImage(); }
    void setChecked(bool c) { checked = c; }
    void setPipeline(DataPipeline *pipeline);  // sub-reports only
    void setPipelineName(const QString &name); // sub-reports only

    bool isText() const;  // elements that print a text run
};

struct Band {
    QString name;
    BandKind kind = BandKind::Detail;
    double height = 0;
    bool stretch = false;      // grows to fit its elements
    bool shrink = false;       // ... and gives back the room of elements hidden or printing nothing
    bool alignBottom = false;  // prints at the bottom of the space it belongs to
    bool visible = true;
    std::vector<Element> elements;

    void setVisible(bool v) { visible = v; }
};

struct Group {
    QString name;
    QString breakField;
    bool keepTogether = false;       // a group that does not fit on the rest of the page starts a new one
    bool resetPageNumber = false;    // each group starts a page numbered 1, with its own page count
    bool reprintHeader = true;       // header printed again on a page where the group continues
    bool headerForOrphanedFooter = true;  // ... also when only the footer continues there
    bool outline = true;             // listed where the group starts, for finding one's way in the report
    QStringList outlineFields;       // the entry's title: these fields; empty: the header's first line
    Band header;
    Band footer;
};

// A report printed inside an element of another band: its own data pipeline, a title printed
// once, and column header / detail / column footer bands flowing across N columns.
struct SubReportLayout {
    QString pipelineName;
    DataPipeline *pipeline = nullptr;  // set at run time; wins over pipelineName
    int columns = 1;
    double columnWidth = 0;  // 0: the element's width divided by the columns
    Band title;
    Band columnHeader;
    Band detail;
    Band columnFooter;
};

struct Margins {
    double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35;
};

struct ReportLayout {
    QString name;
    QString paperName = QStringLiteral("A4");
    QSizeF paper{210.0, 297.0};  // portrait size in millimetres
    bool landscape = false;
    Margins margins;
    QString device = QStringLiteral("Screen");  // as the layout file names it; the pages do not depend on it
    QString pipelineName;
    QString pageDescription = QStringLiteral("Página %1 de %2");  // page N of M
    FontSpec defaultFont;

    Band pageHeader;
    std::vector<Group> groups;  // outer first
    Band detail;
    Band summary;
    Band pageFooter;

    QSizeF pageSize() const { return landscape ? paper.transposed() : paper; }
    double printableWidth() const { return pageSize().width() - margins.left - margins.right; }
};

// The named paper sizes the layouts use, portrait, in millimetres.
QSizeF paperSize(const QString &name);  // "A4", "Letter"; throws LayoutError otherwise

}  // namespace est03::report
