#include "AllWindows.h"

#include "app/App.h"
#include "app/Forms.h"

#include "WindowHeaders.inc"

#include <algorithm>

namespace {

template <class W> std::unique_ptr<Form> build(App& app) { return std::make_unique<W>(app); }
template <class W> Form& show(App& app) { return app.forms().show<W>(); }

}  // namespace

const std::vector<WindowKind>& allWindows()
{
    static const std::vector<WindowKind> kinds = [] {
        std::vector<WindowKind> v{
#define ZF_WINDOW(W) {QStringLiteral(#W), build<W>, show<W>},
#include "WindowRows.inc"
#undef ZF_WINDOW
        };
        std::sort(v.begin(), v.end(), [](const WindowKind& a, const WindowKind& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        return v;
    }();
    return kinds;
}

const WindowKind* windowKind(const QString& name)
{
    for (const WindowKind& k : allWindows())
        if (k.name == name) return &k;
    return nullptr;
}
