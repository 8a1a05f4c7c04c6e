/*
 * Holds the few operations of the layout model that are more than plain setters: switching a
 * sub-report to other data, telling text elements from the rest and turning a paper name into a
 * size in millimetres.
 */
#include "platform/report/layout.h"

namespace est03::report {

void Element::setPipeline(DataPipeline *pipeline)
{
    if (!subReport)
        throw LayoutError(QStringLiteral("Element '%1' is not a sub-report").arg(name));
    subReport->pipeline = pipeline;
}

void Element::setPipelineName(const QString &pipelineName)
{
    if (!subReport)
        throw LayoutError(QStringLiteral("Element '%1' is not a sub-report").arg(name));
    subReport->pipelineName = pipelineName;
    // A pipeline object set earlier wins over the name, so it is cleared here; otherwise the new
    // name would have no effect.
    subReport->pipeline = nullptr;
}

bool Element::isText() const
{
    switch (type) {
    case ElementType::Label:
    case ElementType::DataField:
    case ElementType::Sum:
    case ElementType::Count:
    case ElementType::Memo:
    case ElementType::SystemVariable:
        return true;
    default:
        return false;
    }
}

QSizeF paperSize(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("a4"))
        return {210.0, 297.0};
    if (n == QLatin1String("letter"))
        return {215.9, 279.4};
    throw LayoutError(QStringLiteral("Unknown paper \"%1\" (use A4, Letter or a width and height)").arg(name));
}

}  // namespace est03::report
