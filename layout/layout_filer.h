#pragma once

#include "engine/status.h"

#include <QList>
#include <QString>

namespace qorvel::layout {

class TGBasePanel;
class TGGraphicControl;

// How a surface writes and reads its elements: layout files, the clipboard file and
// the copy made by Clone are all element lists in the layout file format. A filer
// builds elements by class name, names them, sets their published properties in
// declaration order and gives each its Loaded() call when the list is read.
class LayoutFiler {
public:
    virtual ~LayoutFiler() = default;
    // Creates or replaces the file with one element list holding `elements` in order.
    virtual engine::Status writeElements(const QString& path, const QList<TGGraphicControl*>& elements) = 0;
    // Reads one element list onto the surface (the surface's owner owns the names);
    // with `paste` every element read lands 15 pixels right and down. On an error the
    // elements read before it stay on the surface.
    virtual engine::Status readElements(const QString& path, TGBasePanel& surface, bool paste) = 0;
    // A copy of the element on the same surface, with a fresh name.
    virtual engine::Result<TGGraphicControl*> clone(TGGraphicControl& element, TGBasePanel& surface) = 0;
};

// The filer surfaces use; until one is installed every read and write fails with a
// message saying so.
LayoutFiler& layoutFiler();
// Installs a filer (not owned); nullptr restores the one that refuses.
void setLayoutFiler(LayoutFiler* filer);

}  // namespace qorvel::layout
