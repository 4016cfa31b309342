#include "layout/layout_filer.h"

#include "layout/base_panel.h"
#include "layout/element_classes.h"
#include "layout/element_properties.h"
#include "layout/graphic_control.h"
#include "layout/selection_frame.h"

#include <QFile>
#include <QSaveFile>

namespace qorvel::layout {

using engine::Status;

namespace {

constexpr int kPasteOffset = 15;

Status writeFile(const QString& path, const QByteArray& bytes) {
    // Beside the old file, then renamed over it: a full disk or a crash part way
    // leaves the old layout, not half of the new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::Error("Cannot write the layout file " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    return Status::Ok();
}

std::string quoted(const QString& s) { return s.toStdString(); }

}  // namespace

QString LayoutReadNotes::message() const {
    if (lostPictures.isEmpty())
        return {};
    if (lostPictures.size() == 1)
        return QStringLiteral("The picture of the element %1 could not be read; the element is left without a "
                              "picture.")
            .arg(lostPictures.first());
    return QStringLiteral("The pictures of the elements %1 could not be read; these elements are left without a "
                          "picture.")
        .arg(lostPictures.join(QStringLiteral(", ")));
}

engine::Result<std::optional<QByteArray>> readLayoutFile(const QString& path) {
    QFile f(path);
    if (!f.exists())
        return std::optional<QByteArray>();
    if (!f.open(QIODevice::ReadOnly))
        return Status::Error("Cannot open the layout file " + path.toStdString() + ": " +
                             f.errorString().toStdString());
    if (f.size() > TGLabelObjectFiler::kMaxFileBytes)
        return Status::Error("The layout file " + path.toStdString() + " is too large to be a layout.");
    return std::optional<QByteArray>(f.readAll());
}

// --- Writing ------------------------------------------------------------------------------

Status TGLabelObjectFiler::WriteElementList(ElementListWriter& w, const QList<TGGraphicControl*>& elements) {
    w.beginList();
    for (const TGGraphicControl* e : elements) {
        Status st = w.beginElement(ElementClassName(*e->metaObject()), e->Name());
        if (st)
            st = writeProperties(*e, w);
        if (!st) {
            std::string why = st.message();
            if (const auto at = why.find(" in this table"); at != std::string::npos)
                why.replace(at, 14, " in a layout file");
            return Status::Error("The element " + quoted(e->Name()) + " cannot be saved: " + why + ".");
        }
        w.endElement();
    }
    w.endList();
    return Status::Ok();
}

engine::Result<QByteArray> TGLabelObjectFiler::ElementListBytes(const QList<TGGraphicControl*>& elements) {
    ElementListWriter w;
    if (Status st = WriteElementList(w, elements); !st)
        return st;
    return w.bytes();
}

Status TGLabelObjectFiler::WriteElements(const QString& path, const QList<TGGraphicControl*>& elements) {
    engine::Result<QByteArray> bytes = ElementListBytes(elements);
    if (!bytes)
        return bytes.status();
    return writeFile(path, *bytes);
}

Status TGLabelObjectFiler::WriteSurface(const QString& path, const TGBasePanel& surface) {
    return WriteElements(path, surface.Elements());
}

Status TGLabelObjectFiler::WriteSelection(const QString& path, const TGHandle& frame) {
    if (frame.Selection().isEmpty())
        return Status::Ok();
    return WriteElements(path, frame.Selection());
}

Status TGLabelObjectFiler::WriteElement(const QString& path, const TGGraphicControl& element) {
    return WriteElements(path, {const_cast<TGGraphicControl*>(&element)});
}

Status TGLabelObjectFiler::WriteSections(const QString& path, const std::array<const TGBasePanel*, 3>& bands,
                                         const SectionWriter& settings) {
    ElementListWriter w;
    for (const TGBasePanel* band : bands)
        if (Status st = WriteElementList(w, band->Elements()); !st)
            return st;
    w.beginList();
    if (settings)
        if (Status st = settings(w); !st)
            return st;
    w.endList();
    return writeFile(path, w.bytes());
}

// --- Reading ------------------------------------------------------------------------------

QString TGLabelObjectFiler::freshName(const QString& fileName, NameSearch& search) const {
    if (!search.taken) {
        // The owner's names, gathered once per list: a list of n elements is then
        // named in one pass instead of n searches through the whole form.
        search.taken.emplace();
        for (const QObject* o : owner_->findChildren<QObject*>())
            if (!o->objectName().isEmpty())
                search.taken->insert(o->objectName());
    }
    // Names are only added while a list is read, so the smallest free number never
    // goes down.
    for (; search.next <= 1000; ++search.next) {
        const QString name = QStringLiteral("Component%1").arg(search.next);
        if (!search.taken->contains(name)) {
            search.taken->insert(name);
            return name;
        }
    }
    return fileName;
}

Status TGLabelObjectFiler::ReadElementList(ElementListReader& r, TGBasePanel& surface, LayoutReadNotes* notes,
                                           QList<TGGraphicControl*>* readOut) {
    QList<TGGraphicControl*> read;
    NameSearch names;
    // Whatever happens, the elements read so far are complete elements with menus.
    auto finish = [&](Status st) {
        for (TGGraphicControl* e : read)
            e->Loaded();
        if (readOut)
            *readOut = read;
        return st;
    };
    if (Status st = r.beginList(); !st)
        return finish(st);
    for (;;) {
        engine::Result<bool> end = r.atListEnd();
        if (!end)
            return finish(end.status());
        if (*end)
            break;
        if (read.size() >= kMaxElements)
            return finish(Status::Error(kInvalidStreamFormat));
        QString className, fileName;
        if (Status st = r.elementHeader(className, fileName); !st)
            return finish(st);
        const QMetaObject* mo = FindElementClass(className);
        if (!mo)
            return finish(Status::Error("Class " + className.toStdString() + " not found"));
        auto* element = qobject_cast<TGGraphicControl*>(mo->newInstance(Q_ARG(QWidget*, nullptr)));
        if (!element)
            return finish(Status::Error("Class " + className.toStdString() + " not found"));
        element->SetReading(true);
        element->SetName(freshName(fileName, names));
        element->setParent(&surface);
        for (;;) {
            QString property;
            LayoutValue value;
            Status st = r.property(property, value);
            if (st && property.isEmpty())
                break;
            bool pictureLost = false;
            if (st)
                st = readProperty(*element, property, value, pictureLost);
            if (!st) {
                const std::string name = element->Name().toStdString();
                delete element;
                if (property.isEmpty())
                    return finish(st);
                return finish(Status::Error("Error reading " + name + "." + property.toStdString() + ": " +
                                            st.message()));
            }
            if (pictureLost && notes)
                notes->lostPictures << element->Name();
        }
        if (paste_)
            element->SetBounds(element->Left() + kPasteOffset, element->Top() + kPasteOffset, element->Width(),
                               element->Height());
        read.push_back(element);
    }
    return finish(Status::Ok());
}

Status TGLabelObjectFiler::ReadSurface(const QString& path, TGBasePanel& surface, LayoutReadNotes* notes) {
    engine::Result<std::optional<QByteArray>> bytes = readLayoutFile(path);
    if (!bytes || !*bytes)
        return bytes.status();
    ElementListReader r(**bytes);
    return ReadElementList(r, surface, notes);
}

Status TGLabelObjectFiler::ReadSections(const QString& path, const std::array<TGBasePanel*, 3>& bands,
                                        const SectionReader& settings, LayoutReadNotes* notes) {
    engine::Result<std::optional<QByteArray>> bytes = readLayoutFile(path);
    if (!bytes || !*bytes)
        return bytes.status();
    ElementListReader r(**bytes);
    for (TGBasePanel* band : bands)
        if (Status st = ReadElementList(r, *band, notes); !st)
            return st;
    if (Status st = r.beginList(); !st)
        return st;
    if (settings)
        if (Status st = settings(r); !st)
            return st;
    engine::Result<bool> end = r.atListEnd();
    if (!end || !*end)
        return Status::Error(kInvalidStreamFormat);
    return Status::Ok();
}

engine::Result<TGGraphicControl*> TGLabelObjectFiler::Clone(const TGGraphicControl& element, TGBasePanel& surface) {
    engine::Result<QByteArray> bytes = ElementListBytes({const_cast<TGGraphicControl*>(&element)});
    if (!bytes)
        return bytes.status();
    ElementListReader r(*bytes);
    QList<TGGraphicControl*> read;
    TGLabelObjectFiler filer(surface.Owner());
    if (Status st = filer.ReadElementList(r, surface, nullptr, &read); !st)
        return st;
    if (read.size() != 1)
        return Status::Error(kInvalidStreamFormat);
    return read.first();
}

}  // namespace qorvel::layout
