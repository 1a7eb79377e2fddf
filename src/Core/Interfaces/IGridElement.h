#pragma once

namespace Vantel::Core::Interfaces {

// The contract between a page element and the grid layout: how many grid rows
// and columns the element covers. An element that does not implement it
// counts as one row by one column. Spans are plain numbers; the layout reads
// NaN, zero and below as 1 and decides itself how it uses a fraction.
//
// Kept in Core, beside the layout that reads it, so that the layout never
// needs the controls that implement it.
class IGridElement
{
public:
    virtual ~IGridElement() = default;

    virtual double rowSpan() const = 0;
    virtual void setRowSpan(double value) = 0;
    virtual double columnSpan() const = 0;
    virtual void setColumnSpan(double value) = 0;
};

} // namespace Vantel::Core::Interfaces
