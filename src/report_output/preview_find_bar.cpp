/*
 * Searches the text of a report's pages and marks the matches in the viewer. A change of text or
 * case runs search(), which rebuilds matches_ and picks a current one; the step methods move
 * current_ through that list, and showCurrent() brings the match into view. While pages are still
 * being generated, pagesMade() indexes them and appends their matches. The viewer's page changes
 * lead to markPage(), which marks just the page shown. matches_ stays ordered by page, since the
 * binary searches rely on it, and current_ is a 0-based index into it, or -1 when it is empty.
 */
#include "report_output/preview_find_bar.h"

#include "platform/report/page_viewer.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <algorithm>

namespace est03::output {

using report::PageTextIndex;
using ui::guarded;

namespace {

QToolButton *barButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // Without a focus policy a click leaves the focus in the text box, so typing, Enter and Esc go
    // on working there.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

PreviewFindBar::PreviewFindBar(report::PageViewer &viewer, QWidget *parent) : QFrame(parent), viewer_(viewer)
{
    setObjectName(QStringLiteral("findBar"));
    setFrameShape(QFrame::StyledPanel);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("findCaption"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("findText"));
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(220);
    caption_->setBuddy(text_);
    previous_ = barButton("findPrevious", this);
    previous_->setArrowType(Qt::UpArrow);
    previous_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    next_ = barButton("findNext", this);
    next_->setArrowType(Qt::DownArrow);
    next_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    matchCase_ = new QCheckBox(this);
    matchCase_->setObjectName(QStringLiteral("findMatchCase"));
    matchCase_->setFocusPolicy(Qt::NoFocus);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("findCount"));
    QFont bold = count_->font();
    bold.setBold(true);
    count_->setFont(bold);
    close_ = barButton("findClose", this);
    close_->setText(QStringLiteral("✕"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(6);
    row->addWidget(caption_);
    row->addWidget(text_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(matchCase_);
    row->addWidget(count_);
    row->addStretch(1);
    row->addWidget(close_);

    // Needs all the widgets above, as it sets their texts and ends in showCount(). The explicit
    // hide() keeps the bar closed when its parent is shown.
    retranslate();
    hide();

    connect(text_, &QLineEdit::textChanged, this, guarded([this](const QString &) { search(); }));
    connect(matchCase_, &QCheckBox::toggled, this, guarded([this](bool) { search(); }));
    connect(next_, &QToolButton::clicked, this, guarded([this](bool) { findNext(); }));
    connect(previous_, &QToolButton::clicked, this, guarded([this](bool) { findPrevious(); }));
    connect(close_, &QToolButton::clicked, this, guarded([this](bool) { dismiss(); }));
    connect(&viewer_, &report::PageViewer::pagesMade, this, guarded([this](int complete) { pagesMade(complete); }));
    connect(&viewer_, &report::PageViewer::pageChanged, this, guarded([this](int page) { markPage(page); }));
    text_->installEventFilter(this);
}

PreviewFindBar::~PreviewFindBar() = default;

void PreviewFindBar::retranslate()
{
    caption_->setText(tr("Localizar:"));
    previous_->setText(tr("Anterior"));
    previous_->setToolTip(tr("Ocorrência anterior (Shift+F3)"));
    next_->setText(tr("Próxima"));
    next_->setToolTip(tr("Próxima ocorrência (F3)"));
    matchCase_->setText(tr("Diferenciar maiúsculas e minúsculas"));
    close_->setToolTip(tr("Fechar a busca (Esc)"));
    // The count is a translated text too, so it is written again in the new language.
    showCount();
}

void PreviewFindBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

bool PreviewFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape || enter) {
            // Esc closes the bar, not the window (the window's Esc shortcut waits for the next one)
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead
                // of firing a shortcut; that second event does the work below.
                event->accept();
                return true;
            }
            ui::guard([&] {
                if (!enter)
                    dismiss();
                else if (shift)
                    findPrevious();
                else
                    findNext();
            });
            // The key is consumed, otherwise Enter or Esc would travel on to the dialog around the
            // bar.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void PreviewFindBar::open()
{
    // Must come before search(): while the bar is hidden, markPage() clears the marks instead of
    // setting them.
    show();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
    search();
}

void PreviewFindBar::dismiss()
{
    // Read before hide(), which takes the focus away from a hidden child.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    viewer_.clearHighlights();
    emit closed(hadFocus);
}

void PreviewFindBar::findNext()
{
    if (isHidden() || text_->text().isEmpty()) {
        open();
        return;
    }
    step(1);
}

void PreviewFindBar::findPrevious()
{
    if (isHidden() || text_->text().isEmpty()) {
        open();
        return;
    }
    step(-1);
}

const PageTextIndex::Match *PreviewFindBar::current() const
{
    // The pointer goes into matches_, so it holds only until the next search or the next pages
    // with matches.
    return current_ >= 0 ? &matches_[size_t(current_)] : nullptr;
}

bool PreviewFindBar::followsViewer()
{
    // a new generation makes a new document: what was indexed belongs to the old one
    if (index_.document() == viewer_.document())
        return false;
    // The matches refer to pages of the old document, so they are dropped together with its index.
    // The true returned tells pagesMade() that a full search is due.
    index_.reset(viewer_.document());
    matches_.clear();
    current_ = -1;
    return true;
}

void PreviewFindBar::search()
{
    followsViewer();
    index_.addPages(viewer_.pageCount());
    searched_ = text_->text();
    case_ = matchCase_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    matches_ = index_.find(searched_, case_);
    current_ = -1;
    if (!matches_.empty()) {
        // from where the reader is: the first match on the page shown or after it, else the first
        const int page = std::max(0, viewer_.currentPage() - 1);
        // Viewer pages count from 1, match pages from 0. With matches on pages 1, 4, 4 and 7 and
        // the viewer on its page 5, the search is for 4 and current_ becomes 1; on page 9 nothing
        // follows and it goes back to 0.
        const auto from = std::lower_bound(matches_.begin(), matches_.end(), page,
                                           [](const PageTextIndex::Match &m, int p) { return m.page < p; });
        current_ = from == matches_.end() ? 0 : int(from - matches_.begin());
        showCurrent();
    } else {
        viewer_.clearHighlights();
    }
    showCount();
}

void PreviewFindBar::pagesMade(int complete)
{
    const bool restarted = followsViewer();
    // Taken before the index grows, so that the find below covers the new pages alone: with 10
    // pages indexed and 15 complete, it starts at 0-based page 10. Indexing goes on while the bar
    // is hidden; only the matching is put off until it opens.
    const int before = index_.indexedPages();
    index_.addPages(complete);
    if (isHidden() || searched_.isEmpty())
        return;
    if (restarted) {
        search();
        return;
    }
    const std::vector<PageTextIndex::Match> found = index_.find(searched_, case_, before);
    if (found.empty())
        return;
    // Appending keeps the page order and leaves current_ pointing at the same match. If the list
    // was empty and 3 were found, the current one becomes 3 - 3 = 0.
    matches_.insert(matches_.end(), found.begin(), found.end());
    if (current_ < 0) {
        // nothing was found before: the first match the new pages bring is the one to see
        current_ = int(matches_.size() - found.size());
        showCurrent();
    }
    showCount();
}

void PreviewFindBar::step(int by)
{
    if (matches_.empty())
        return;
    const int n = int(matches_.size());
    // In C++ the remainder of a negative number is negative, hence the added n: with 4 matches,
    // stepping back from 0 gives -1, then 3; stepping on from 3 gives 4, then 0.
    current_ = current_ < 0 ? (by > 0 ? 0 : n - 1) : ((current_ + by) % n + n) % n;
    showCurrent();
    showCount();
}

void PreviewFindBar::showCurrent()
{
    const PageTextIndex::Match &m = matches_[size_t(current_)];
    // Needs a current match: callers make sure that matches_ is not empty and current_ is not -1.
    viewer_.showArea(m.page + 1, index_.matchRect(m, metrics_));
    // the page may have been shown already: its marks are set either way
    markPage(viewer_.currentPage());
}

void PreviewFindBar::markPage(int page)
{
    if (isHidden() || matches_.empty()) {
        viewer_.clearHighlights();
        return;
    }
    const auto byPage = [](const PageTextIndex::Match &m, int p) { return m.page < p; };
    // `page` is 1-based, so its matches have m.page equal to page - 1: for page 3 the range runs
    // from the first match with page 2 up to the first with page 3 or more.
    const auto first = std::lower_bound(matches_.begin(), matches_.end(), page - 1, byPage);
    const auto last = std::lower_bound(first, matches_.end(), page, byPage);
    std::vector<QRectF> marks;
    // An index into marks, not into matches_: if the page's matches start at 4 and current_ is 5,
    // it is 1. It stays -1 when the current match is on another page.
    int currentMark = -1;
    for (auto it = first; it != last; ++it) {
        if (int(it - matches_.begin()) == current_)
            currentMark = int(marks.size());
        marks.push_back(index_.matchRect(*it, metrics_));
    }
    viewer_.setHighlights(page, std::move(marks), currentMark);
}

void PreviewFindBar::showCount()
{
    QPalette palette = text_->palette();
    // Starts from the bar's own background each time, so the tint of an earlier failed search goes
    // away.
    palette.setColor(QPalette::Base, QWidget::palette().color(QPalette::Base));
    if (searched_.isEmpty()) {
        count_->clear();
    } else if (matches_.empty()) {
        count_->setText(tr("Nenhuma ocorrência"));
        // the colour a reader knows from other viewers' find bars: nothing here
        palette.setColor(QPalette::Base, QColor(255, 215, 215));
    } else {
        count_->setText(tr("%1 de %2").arg(QLocale().toString(current_ + 1), QLocale().toString(matchCount())));
    }
    text_->setPalette(palette);
}

}  // namespace est03::output
