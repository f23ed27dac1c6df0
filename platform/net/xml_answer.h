#pragma once
// An outside service's answer read as XML. Answers carry whole documents (a CT-e, its protocol, a batch
// of events), so a single text of the answer may well pass the XML reader's own ten-megabyte guard: that
// guard is lifted and the answer as a whole is bounded instead, and an answer past the bound is reported
// as too large rather than as one that is not XML.
#include <libxml/parser.h>

#include <QByteArray>
#include <QString>
#include <memory>

namespace net {

// The largest answer read, in bytes.
inline constexpr qsizetype kMaxXmlAnswer = 64LL * 1024 * 1024;

// What the user reads about an answer past kMaxXmlAnswer.
QString xmlAnswerTooLarge(qsizetype bytes);

using XmlDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The answer parsed (no network, no messages on the console); a null document when it is not well-formed
// XML. An answer past kMaxXmlAnswer raises std::runtime_error with xmlAnswerTooLarge.
XmlDocument readXmlAnswer(const QByteArray& bytes, const char* name, const char* encoding = nullptr);

}  // namespace net
