#include "layout_filer.h"

namespace qorvel::layout {

namespace {

class NoFiler final : public LayoutFiler {
    static engine::Status refused() {
        return engine::Status::Error("Layout files cannot be read or written by this version of Qorvel.");
    }

public:
    engine::Status writeElements(const QString&, const QList<TGGraphicControl*>&) override { return refused(); }
    engine::Status readElements(const QString&, TGBasePanel&, bool) override { return refused(); }
    engine::Result<TGGraphicControl*> clone(TGGraphicControl&, TGBasePanel&) override { return refused(); }
};

LayoutFiler* installed = nullptr;

}  // namespace

LayoutFiler& layoutFiler() {
    static NoFiler none;
    return installed ? *installed : none;
}

void setLayoutFiler(LayoutFiler* filer) { installed = filer; }

}  // namespace qorvel::layout
