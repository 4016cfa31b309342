#pragma once

#include "engine/status.h"
#include "layout/layout_stream.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QObject;

namespace qorvel::layout {

class TGBasePanel;
class TGGraphicControl;
class TGHandle;

// What a read met that did not stop it.
struct LayoutReadNotes {
    QStringList lostPictures;  // elements whose picture could not be decoded
    bool empty() const { return lostPictures.isEmpty(); }
    // What the user is told.
    QString message() const;
};

// Writes and reads element lists in the layout file format (layout_stream.h): layout
// files, the clipboard file, the copy made by Clone and the section files of reports.
//
// Writing: every element's class name, name and published properties, in stacking
// order. A file is written to a temporary file beside it and renamed into place, so a
// failed write leaves the old file as it was.
//
// Reading: each element is created by class name through the class registry
// (element_classes.h), named "Component" + the smallest n from 0 to 1000 that no
// component of the owner has (else it keeps the file's name), given the surface as
// parent, and its properties are set in file order. On an error reading stops: the
// elements read before stay on the surface, the failing one is discarded, and the
// error says what was wrong ("Invalid stream format", "Class TGFoo not found",
// "Error reading Component2.Left: Invalid property value"). A picture whose data
// cannot be decoded does not stop the read: its element keeps an empty picture and
// the element is named in the notes. Every element read gets its Loaded() call.
class TGLabelObjectFiler {
public:
    // `owner` names the elements read (the surface's owner); with `paste` every
    // element read is moved 15 pixels right and 15 down.
    explicit TGLabelObjectFiler(QObject* owner, bool paste = false) : owner_(owner), paste_(paste) {}

    // --- Writing --------------------------------------------------------------------
    // Every element of the surface (not the selection frame), back to front.
    static engine::Status WriteSurface(const QString& path, const TGBasePanel& surface);
    // The selection in selection order; nothing is written when it is empty.
    static engine::Status WriteSelection(const QString& path, const TGHandle& frame);
    static engine::Status WriteElement(const QString& path, const TGGraphicControl& element);
    static engine::Status WriteElements(const QString& path, const QList<TGGraphicControl*>& elements);
    // One element list in memory.
    static engine::Result<QByteArray> ElementListBytes(const QList<TGGraphicControl*>& elements);
    static engine::Status WriteElementList(ElementListWriter& writer, const QList<TGGraphicControl*>& elements);

    // A report's section file: an element list for each band surface, in the order
    // given, then a list of values the callback writes (the report's settings).
    using SectionWriter = std::function<engine::Status(ElementListWriter&)>;
    static engine::Status WriteSections(const QString& path, const std::array<const TGBasePanel*, 3>& bands,
                                        const SectionWriter& settings);

    // --- Reading --------------------------------------------------------------------
    // Reads one element list onto the surface; a missing file reads as nothing.
    engine::Status ReadSurface(const QString& path, TGBasePanel& surface, LayoutReadNotes* notes = nullptr);
    // Reads one element list from a reader (see the class comment for errors).
    engine::Status ReadElementList(ElementListReader& reader, TGBasePanel& surface, LayoutReadNotes* notes,
                                   QList<TGGraphicControl*>* read = nullptr);
    // The same structure as WriteSections back: the three lists into the band surfaces,
    // then the callback reads the values of the last list (its end is checked after).
    using SectionReader = std::function<engine::Status(ElementListReader&)>;
    engine::Status ReadSections(const QString& path, const std::array<TGBasePanel*, 3>& bands,
                                const SectionReader& settings, LayoutReadNotes* notes = nullptr);

    // A copy of the element on the surface (owner: the surface's), read back from a
    // one-element list in memory.
    static engine::Result<TGGraphicControl*> Clone(const TGGraphicControl& element, TGBasePanel& surface);

    // Layout files larger than this are refused unread.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
    // An element list holding more elements than this is refused as damaged.
    static constexpr int kMaxElements = 20000;

private:
    struct NameSearch {
        std::optional<QSet<QString>> taken;
        int next = 0;
    };
    QString freshName(const QString& fileName, NameSearch& search) const;

    QObject* owner_;
    bool paste_;
};

// The bytes of a layout file, nullopt when there is no such file; an error when it
// cannot be read or is too large to be a layout.
engine::Result<std::optional<QByteArray>> readLayoutFile(const QString& path);

}  // namespace qorvel::layout
