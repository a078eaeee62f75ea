/*
 * Pulls tokens out of an XML text held as a view, without copying it. Next walks a position
 * through the document and keeps the names of the open elements as a stack, so that each end tag
 * can be checked against the innermost start tag. Attribute values and text are checked for
 * well-formed references when they are read, but Decode resolves them only when Attribute or
 * TextValue asks, so names and values stay views into the document. ElementText and SkipElement
 * take over from Next after a start tag and leave the position just past that element's end tag.
 * The first fault sets an error, after which Next answers only Invalid and ElementText and
 * SkipElement do nothing.
 */
#include "XmlScanner.h"

#include <algorithm>

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool IsBlankText(QStringView text)
{
    for (const QChar c : text) {
        if (!IsBlank(c))
            return false;
    }
    return true;
}

// These characters end an element or attribute name; a name is whatever runs up to one of them,
// and XML's own name rules are not checked.
bool EndsName(QChar c) { return IsBlank(c) || c == u'/' || c == u'>' || c == u'=' || c == u'<'; }

// A character reference's number ("#65", "#x41"); 0 when it is none.
char32_t CharacterNumber(QStringView reference)
{
    bool ok = false;
    // The '#' is still in the view: "#x41" reads "41" as hex, giving 0x41, and "#65" reads "65" as
    // decimal. Zero, a value above 0x10FFFF, or digits that do not parse all give 0, which Decode
    // treats as a bad reference.
    const uint value =
        reference.startsWith(u"#x") ? reference.sliced(2).toUInt(&ok, 16) : reference.sliced(1).toUInt(&ok, 10);
    return ok && value > 0 && value <= 0x10FFFF ? value : 0;
}
}

XmlScanner::XmlScanner(QStringView document) : m_Document(document) {}

XmlScanner::Token XmlScanner::Fail()
{
    // Next, ElementText and SkipElement test this flag first, so the first fault is final.
    m_Error = true;
    return Invalid;
}

XmlScanner::Token XmlScanner::Next()
{
    if (m_Error)
        return Invalid;
    // A self-closing tag gave StartElement on the previous call. Its EndElement comes now, and
    // Name() still gives the tag's name.
    if (m_PendingEnd) {
        m_PendingEnd = false;
        m_Open.removeLast();
        m_Attributes.clear();
        return EndElement;
    }
    while (m_Pos < m_Document.size()) {
        const QStringView rest = m_Document.sliced(m_Pos);
        if (rest[0] != u'<') {
            qsizetype end = rest.indexOf(u'<');
            if (end < 0)
                end = rest.size();
            const QStringView raw = rest.first(end);
            m_Pos += end;
            // Blanks between tags are no text of the document's (ElementText reads an element's
            // own blanks).
            if (IsBlankText(raw))
                continue;
            // Non-blank text before the root element, or after it closes, is a fault.
            if (m_Open.isEmpty())
                return Fail();
            QString checked;
            // References are checked here so that a bad one fails at once. The decoded result is
            // thrown away; TextValue decodes again only when asked.
            if (raw.contains(u'&') && !Decode(raw, false, checked))
                return Fail();
            m_Text = raw;
            m_TextIsCData = false;
            return Text;
        }
        // Start and end tags first, told by their second character: they are nearly all there is.
        const QChar second = rest.size() > 1 ? rest[1] : QChar();
        // A lone '<' at the very end gets a null second character and goes to ReadStartTag, which
        // fails on the empty name.
        if (second != u'?' && second != u'!')
            return second == u'/' ? ReadEndTag() : ReadStartTag();
        if (second == u'?') {
            if (!SkipPast(u"?>"))
                return Fail();
        } else if (rest.startsWith(u"<!--")) {
            if (!SkipPast(u"-->"))
                return Fail();
        } else if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype end = rest.indexOf(u"]]>");
            if (end < 0 || m_Open.isEmpty())
                return Fail();
            // 9 is the length of "<![CDATA[". The content is taken as it stands, with no
            // references or line ends resolved. Unlike other text, it is reported even when it is
            // blank.
            m_Text = rest.sliced(9, end - 9);
            m_TextIsCData = true;
            m_Pos += end + 3;
            return Text;
        } else if (!SkipPast(u">")) {
            return Fail();
        }
    }
    // Running out of input counts as the end only when a root was seen and every element is
    // closed. An empty document, or one cut off inside an element, is Invalid.
    return m_Open.isEmpty() && m_RootSeen ? EndOfDocument : Fail();
}

bool XmlScanner::SkipPast(QStringView end)
{
    const qsizetype found = m_Document.indexOf(end, m_Pos);
    if (found < 0)
        return false;
    m_Pos = found + end.size();
    return true;
}

QStringView XmlScanner::ReadName()
{
    const qsizetype start = m_Pos;
    while (m_Pos < m_Document.size() && !EndsName(m_Document[m_Pos]))
        ++m_Pos;
    return m_Document.sliced(start, m_Pos - start);
}

void XmlScanner::SkipBlanks()
{
    while (m_Pos < m_Document.size() && IsBlank(m_Document[m_Pos]))
        ++m_Pos;
}

XmlScanner::Token XmlScanner::ReadStartTag()
{
    if (m_Open.isEmpty() && m_RootSeen)
        return Fail(); // a second root element
    ++m_Pos;
    m_Name = ReadName();
    if (m_Name.isEmpty())
        return Fail();
    m_Attributes.clear();
    for (;;) {
        SkipBlanks();
        if (m_Pos >= m_Document.size())
            return Fail();
        const QChar c = m_Document[m_Pos];
        // A '/' not followed by '>' falls through to ReadName, which stops at once on '/' and
        // gives the empty name that fails.
        if (c == u'>' || (c == u'/' && m_Pos + 1 < m_Document.size() && m_Document[m_Pos + 1] == u'>')) {
            m_Pos += c == u'>' ? 1 : 2;
            m_PendingEnd = c == u'/';
            break;
        }
        const QStringView name = ReadName();
        SkipBlanks();
        if (name.isEmpty() || m_Pos >= m_Document.size() || m_Document[m_Pos] != u'=')
            return Fail();
        ++m_Pos;
        SkipBlanks();
        if (m_Pos >= m_Document.size() || (m_Document[m_Pos] != u'"' && m_Document[m_Pos] != u'\''))
            return Fail();
        const QChar quote = m_Document[m_Pos];
        // One pass to the closing quote: a '<' makes the document invalid, a '&' a reference to check.
        qsizetype end = m_Pos + 1;
        bool reference = false;
        // plain turns false for good once a reference is seen, and also on any CR, LF or tab,
        // which Attribute must turn into spaces.
        bool plain = true;
        for (; end < m_Document.size() && m_Document[end] != quote; ++end) {
            const QChar c = m_Document[end];
            if (c == u'<')
                return Fail();
            reference = reference || c == u'&';
            plain = plain && !reference && c != u'\r' && c != u'\n' && c != u'\t';
        }
        if (end >= m_Document.size())
            return Fail();
        const QStringView value = m_Document.sliced(m_Pos + 1, end - m_Pos - 1);
        QString decoded;
        if (reference && !Decode(value, true, decoded))
            return Fail();
        // Attributes are kept as views in document order, and a repeated name is not checked;
        // Attribute and RawAttribute both answer the first match.
        m_Attributes.append({name, value, plain});
        m_Pos = end + 1;
    }
    m_Open.append(m_Name);
    m_RootSeen = true;
    return StartElement;
}

XmlScanner::Token XmlScanner::ReadEndTag()
{
    m_Pos += 2;
    m_Name = ReadName();
    SkipBlanks();
    // The end tag must name the innermost open element. "</a >" is accepted, because blanks before
    // '>' are skipped.
    if (m_Open.isEmpty() || m_Name != m_Open.last() || m_Pos >= m_Document.size() || m_Document[m_Pos] != u'>')
        return Fail();
    ++m_Pos;
    m_Open.removeLast();
    m_Attributes.clear();
    return EndElement;
}

QString XmlScanner::Attribute(QStringView name) const
{
    for (const AttributeText& attribute : m_Attributes) {
        if (attribute.name == name) {
            if (attribute.plain)
                return attribute.value.toString();
            QString value;
            // The value was checked when its tag was read, so the result of Decode is not needed
            // here.
            Decode(attribute.value, true, value);
            return value;
        }
    }
    // An absent attribute and an empty one both give an empty string.
    return {};
}

QStringView XmlScanner::RawAttribute(QStringView name) const
{
    for (const AttributeText& attribute : m_Attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return {};
}

QString XmlScanner::TextValue() const
{
    if (m_TextIsCData)
        return m_Text.toString();
    QString text;
    Decode(m_Text, false, text);
    return text;
}

QString XmlScanner::ElementText()
{
    QString text;
    if (m_Error)
        return text;
    // A self-closing element has no text. The pending EndElement is consumed so that the scanner
    // stands past the element.
    if (m_PendingEnd) {
        Next();
        return text;
    }
    for (;;) {
        const qsizetype tag = m_Document.indexOf(u'<', m_Pos);
        // Here text is kept even when blank, unlike in Next. It is appended piece by piece, so
        // text split by a comment joins up: "a<!--x-->b" gives "ab".
        if (tag < 0 || (tag > m_Pos && !Decode(m_Document.sliced(m_Pos, tag - m_Pos), false, text))) {
            Fail();
            return {};
        }
        m_Pos = tag;
        const QStringView rest = m_Document.sliced(m_Pos);
        if (rest.startsWith(u"</"))
            return ReadEndTag() == EndElement ? text : QString();
        if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype end = rest.indexOf(u"]]>");
            if (end < 0) {
                Fail();
                return {};
            }
            text += rest.sliced(9, end - 9);
            m_Pos += end + 3;
        } else if (!(rest.startsWith(u"<!--") ? SkipPast(u"-->") : rest.startsWith(u"<?") && SkipPast(u"?>"))) {
            Fail(); // an element inside, or a comment without its end
            return {};
        }
    }
}

void XmlScanner::SkipElement()
{
    if (m_Error)
        return;
    if (m_PendingEnd) {
        Next();
        return;
    }
    // This is the innermost open element, so the call must come right after its StartElement.
    const QStringView name = m_Open.last();
    for (qsizetype tag = m_Document.indexOf(u'<', m_Pos); tag >= 0; tag = m_Document.indexOf(u'<', tag + 1)) {
        const QStringView rest = m_Document.sliced(tag + 1);
        // Matches "</" plus the name, followed by '>' or a blank. For "entry", "</entry>" ends the
        // search but "</entryx>" does not. The size test keeps the index after the name inside the
        // view.
        if (rest.size() > name.size() + 1 && rest[0] == u'/' && rest.sliced(1).startsWith(name) &&
            (rest[name.size() + 1] == u'>' || IsBlank(rest[name.size() + 1]))) {
            // Next then reads the end tag fully, checking it against m_Open and popping it.
            m_Pos = tag;
            Next();
            return;
        }
    }
    Fail();
}

bool XmlScanner::Decode(QStringView raw, bool attribute, QString& into) const
{
    // Most text needs nothing done: one pass tells.
    const auto needsWork = [attribute](QChar c) {
        // Only '&', CR and, in attributes, LF and tab change anything, so text without them is
        // appended unchanged.
        return c == u'&' || c == u'\r' || (attribute && (c == u'\n' || c == u'\t'));
    };
    if (std::none_of(raw.begin(), raw.end(), needsWork)) {
        into += raw;
        return true;
    }
    into.reserve(into.size() + raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'\r') {
            // CR LF counts as one line end: "x\r\ny" gives "x\ny" in text and "x y" in an
            // attribute.
            if (i + 1 < raw.size() && raw[i + 1] == u'\n')
                ++i;
            into += attribute ? u' ' : u'\n';
        } else if (attribute && (c == u'\n' || c == u'\t')) {
            into += u' ';
        } else if (c != u'&') {
            into += c;
        } else {
            // The reference runs to the next ';'. A missing ';' or an unknown name fails and
            // leaves the part decoded so far in into; every caller that checks the result discards
            // it.
            const qsizetype end = raw.indexOf(u';', i);
            if (end < 0)
                return false;
            const QStringView reference = raw.sliced(i + 1, end - i - 1);
            if (reference == u"lt")
                into += u'<';
            else if (reference == u"gt")
                into += u'>';
            else if (reference == u"amp")
                into += u'&';
            else if (reference == u"quot")
                into += u'"';
            else if (reference == u"apos")
                into += u'\'';
            else if (reference.startsWith(u'#') && CharacterNumber(reference) != 0) {
                const char32_t number = CharacterNumber(reference);
                // A number above 0xFFFF becomes a surrogate pair. In an attribute, "&#10;" gives a
                // real LF, not the space that a literal LF would become.
                into += QString::fromUcs4(&number, 1);
            } else
                return false;
            i = end;
        }
    }
    return true;
}
