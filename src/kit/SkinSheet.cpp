#include "SkinSheet.h"
#include <QList>
#include <QRegularExpression>
#include <QStringView>
#include <algorithm>
#include <utility>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

bool IdentifierCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-' || c.unicode() >= 128; }
bool Quote(QChar c) { return c == u'"' || c == u'\''; }
bool LineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == u'\f'; }

const QString kUrlRefusal = L("它的 url( 写法本系统不采用");

class TRewrite {
public:
    TRewrite(const QString& text, const TSkinPictureCopy& copy) : text(text), copy(copy) {}

    TSkinSheet Run()
    {
        if (text.contains(u'\\'))
            return {{}, L("它含有转义字符“\\”")};
        while (at < text.size() && refusal.isEmpty())
            Step();
        if (refusal.isEmpty())
            Verify();
        return refusal.isEmpty() ? TSkinSheet{out, {}} : TSkinSheet{{}, refusal};
    }

private:
    bool Refuse(const QString& why)
    {
        if (refusal.isEmpty())
            refusal = why;
        return false;
    }
    bool At(const char* word) const { return QStringView(text).mid(at).startsWith(QLatin1String(word), Qt::CaseInsensitive); }

    void Step()
    {
        if (At("/*")) { // a comment separates what stands around it, as a space does
            const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            if (end < 0)
                Refuse(L("它的注释没有结束"));
            out += u' ';
            at = end + 2;
        } else if (Quote(text[at])) {
            const qsizetype end = StringEnd(at);
            if (end < 0)
                Refuse(L("它的引号没有配对"));
            out += QStringView(text).mid(at, end - at);
            at = end;
        } else if (At("qproperty")) {
            Refuse(L("它设置了控件的属性（qproperty-）"));
        } else if (At("@import")) {
            Refuse(L("它引入了其他文件（@import）"));
        } else if (UrlOpens()) {
            Url();
        } else {
            out += text[at++];
        }
    }

    // Past the closing quote of the string opening at `from`; -1 when it does not close on its line.
    qsizetype StringEnd(qsizetype from) const
    {
        for (qsizetype i = from + 1; i < text.size() && !LineEnd(text[i]); ++i)
            if (text[i] == text[from])
                return i + 1;
        return -1;
    }

    // "url" and a parenthesis: where Qt may read a picture's name.
    bool UrlOpens() const
    {
        if (!At("url"))
            return false;
        qsizetype i = at + 3;
        while (i < text.size() && text[i].isSpace())
            ++i;
        return i < text.size() && text[i] == u'(';
    }

    // url( name ), the name quoted or not; a name holding a space, a quote or
    // a parenthesis unquoted is no name this rewrite reads.
    bool Url()
    {
        if (at > 0 && IdentifierCharacter(text[at - 1]))
            return Refuse(kUrlRefusal);
        qsizetype i = at + 3;
        if (i >= text.size() || text[i] != u'(')
            return Refuse(kUrlRefusal);
        for (++i; i < text.size() && text[i].isSpace(); ++i) {}
        QString named;
        if (i < text.size() && Quote(text[i])) {
            const qsizetype end = StringEnd(i);
            if (end < 0)
                return Refuse(L("它的引号没有配对"));
            named = text.mid(i + 1, end - i - 2);
            i = end;
        } else {
            const qsizetype start = i;
            while (i < text.size() && text[i] != u')' && !text[i].isSpace() && !Quote(text[i]) && text[i] != u'('
                   && text[i].isPrint())
                ++i;
            named = text.mid(start, i - start);
        }
        for (; i < text.size() && text[i].isSpace(); ++i) {}
        if (i >= text.size() || text[i] != u')')
            return Refuse(kUrlRefusal);
        at = i + 1;
        Emit(named.trimmed());
        return true;
    }

    // Qt's own resources (":/...") are no file of the home and stand as they are.
    void Emit(const QString& named)
    {
        if (++names > kMostNames) {
            Refuse(L("它引用图片超过 %1 处").arg(kMostNames));
            return;
        }
        QString target = named.isEmpty() ? QString() : named.startsWith(u':') ? named : copy(named);
        if (target.contains(u'"') || std::any_of(target.begin(), target.end(), LineEnd))
            target.clear();
        const qsizetype start = out.size();
        out += target.isEmpty() ? QStringLiteral("url()") : QStringLiteral("url(\"") + target + QStringLiteral("\")");
        own.append({start, out.size()});
    }

    // What Qt gets names nothing but what the rewrite wrote: outside those,
    // no url( in any case or spacing, nor anything refused above, in a string or anywhere.
    void Verify()
    {
        QString rest = out;
        for (const auto& [start, end] : std::as_const(own))
            rest.replace(start, end - start, QString(end - start, u' '));
        static const QRegularExpression named(QStringLiteral(R"(url\s*\(|qproperty|@import|\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (rest.contains(named))
            Refuse(kUrlRefusal);
    }

    const QString& text;
    const TSkinPictureCopy& copy;
    // Qt takes a while over each rule naming a picture, for each widget it draws.
    static constexpr int kMostNames = 64;
    int names = 0;
    qsizetype at = 0;
    QString out;
    QString refusal;
    QList<std::pair<qsizetype, qsizetype>> own; // the spans of out the rewrite wrote
};

} // namespace

TSkinSheet RewriteSkinSheet(const QString& text, const TSkinPictureCopy& copy) { return TRewrite(text, copy).Run(); }
