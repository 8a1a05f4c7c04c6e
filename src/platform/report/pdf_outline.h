#pragma once

#include "platform/report/page.h"

class QFile;

namespace est03::report {

struct PdfInfo;

// The PDF written by the platform's writer carries neither bookmarks nor all of the document
// information we give it. Both are appended to the finished file as one incremental update: a
// new catalog naming the outline, the outline's items and, when asked, a new information
// dictionary. Every reader takes the update in place of what it replaces; the pages already
// written are never touched again, however many there are.
//
// `file` is open for reading and writing and holds a complete PDF of `document`'s pages
// firstPage..lastPage (indexes, inclusive), as QPdfWriter writes it. The bookmarks are the
// document's outline entries on those pages; each opens its page at the group's top. Throws
// std::runtime_error when the file is not such a PDF or cannot be written.
void appendPdfUpdate(QFile &file, const Document &document, const PdfInfo &info, int firstPage, int lastPage);

// True when appendPdfUpdate has something to add for these pages and this information.
bool pdfUpdateNeeded(const Document &document, const PdfInfo &info, int firstPage, int lastPage);

}  // namespace est03::report
