#pragma once

#include <QtCore/QString>

// Qt's SAX reader descends one level of its own recursion per open element, so a
// small file of nothing but start tags can exhaust the stack. Real files nest a
// handful of levels; deeper documents are refused as not well-formed.
inline constexpr int MaxXmlNesting = 1000;

// Counts the open elements of a parse for a SAX handler: a handler whose
// startElement answers false stops the reader before it descends further.
class XmlNesting
{
public:
    // False once the new element lies deeper than MaxXmlNesting.
    bool enter() { return ++m_depth <= MaxXmlNesting; }
    void leave() { --m_depth; }
    bool tooDeep() const { return m_depth > MaxXmlNesting; }
    // The reason the reader reports in its parse error.
    static QString errorText();

private:
    int m_depth = 0;
};
