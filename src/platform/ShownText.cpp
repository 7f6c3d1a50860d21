/*
 * Turns characters that would act as control codes into blanks before a text is drawn. shownText
 * blanks every one of them, and shownMessage keeps the CR and LF that lie outside every
 * directional isolate. drawItemsAsShown applies the same blanking to an item view's texts through
 * a delegate.
 */
#include "platform/ShownText.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include <vector>

namespace {

bool isDrawnAsBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

class ShownTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = shownText(option->text);
    }
};

template <class Keep> QString blanked(const QString& text, Keep keep)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const QChar* p = text.constData();
    for (; i < n; ++i)
        if (isDrawnAsBlank(p[i]) && !keep(i)) break;
    // With nothing to blank, the text comes back as it is, and only a text with a character to
    // blank is copied.
    if (i == n) return text;
    QString out = text;
    QChar* q = out.data();
    for (; i < n; ++i)
        if (isDrawnAsBlank(q[i]) && !keep(i)) q[i] = QLatin1Char(' ');
    return out;
}

}  // namespace

QString shownText(const QString& text)
{
    return blanked(text, [](qsizetype) { return false; });
}

QString shownMessage(const QString& text)
{
    // The depth of the isolates at each character: outside every isolate a CR or an LF is
    // the program's own line break.
    std::vector<bool> ownWords(size_t(text.size()), true);
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= 0x2066 && u <= 0x2068)
            ++depth;
        else if (u == 0x2069 && depth > 0)
            --depth;
        else
            ownWords[size_t(i)] = depth == 0;
    }
    return blanked(text, [&](qsizetype i) {
        const char16_t u = text.at(i).unicode();
        return ownWords[size_t(i)] && (u == u'\r' || u == u'\n');
    });
}

// The view is the delegate's parent, so the delegate goes with it.
void drawItemsAsShown(QAbstractItemView* view) { view->setItemDelegate(new ShownTextDelegate(view)); }
