/*
 * Draws the tournament clock window: showSnapshot turns a snapshot into content, compares it with
 * the content before and asks for a repaint of the regions that differ. paintEvent copies the
 * shared backdrop, which already holds the title and the ring's face, under the dirty region and
 * draws the moving parts over it. A timer repaints the ring while it pulses or a colour fades.
 * Repaint requests and painting both take their boxes from layoutFor in design pixels and must go
 * on doing so, or old pixels would stay on screen.
 */
#include "ui/projector/views/ProjectorView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/clock/CountdownStyle.h"
#include "ui/projector/views/ProjectorBackdrop.h"
#include "ui/projector/views/ProjectorPainters.h"

namespace {
constexpr double kMargin = 48;
constexpr double kColumnWidth = 18 * 16;  // 18 rem
constexpr double kColumnsTop = 168;
constexpr double kRingSide = 420;
constexpr int kAnimationMs = 33;

// Parts of the content that share a region of the window, compared to repaint only what changed.
bool sameLeft(const TournamentProjectorContent& a, const TournamentProjectorContent& b) {
    // What a column draws has to be compared here; a field left out would change in the content
    // but stay old on the screen. The accent is absent because its change repaints the whole
    // window.
    return a.leftTiles == b.leftTiles && a.lateRegLabel == b.lateRegLabel &&
           a.lateRegCountdown == b.lateRegCountdown && a.registrationClosed == b.registrationClosed &&
           a.rebuyRows == b.rebuyRows;
}

bool sameRing(const TournamentProjectorContent& a, const TournamentProjectorContent& b) {
    // A thousandth of the circle is under a pixel of the arc even at 4K.
    return a.countdown == b.countdown && a.paused == b.paused && a.digitColor == b.digitColor &&
           qRound(a.progress * 2000) == qRound(b.progress * 2000) &&
           a.showsProgressDot == b.showsProgressDot && a.pulses == b.pulses;
}

// Covers both the current level's lines and the line about what comes next, since they share one
// box and the second moves with the height of the first.
bool sameBelow(const TournamentProjectorContent& a, const TournamentProjectorContent& b) {
    return a.centre == b.centre && a.centreLabel == b.centreLabel && a.centreValue == b.centreValue &&
           a.centreAnte == b.centreAnte && a.next == b.next && a.nextText == b.nextText &&
           a.nextAnte == b.nextAnte;
}

bool sameRight(const TournamentProjectorContent& a, const TournamentProjectorContent& b) {
    return a.prizes == b.prizes && a.prizesHeading == b.prizesHeading && a.rightTiles == b.rightTiles &&
           a.potTile == b.potTile;
}

QColor withAlpha(QColor color, double alpha) {
    // Multiplies instead of replacing, so effects stack: a colour at 0.5 with 0.6 applied ends at
    // 0.3.
    color.setAlphaF(static_cast<float>(alpha * color.alphaF()));
    return color;
}
}  // namespace

ProjectorView::ProjectorView(ProjectorBackdrop& backdrop, QWidget* parent)
    : QWidget(parent), m_backdrop(backdrop), m_content(tournamentProjectorContent(ProjectorSnapshot{})) {
    // Qt does not clear the background first, so paintEvent has to cover each pixel of the region
    // it is given; the backdrop copy or the empty screen's fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_startedMs = AnimationClock::nowMs();
    // Both fades start from the colours they lead to, so the first paint shows no fade. The timer
    // stays idle until showSnapshot finds something that moves.
    m_arcFrom = m_content.stateColor;
    m_digitsFrom = m_content.digitColor;
    m_animation.setInterval(kAnimationMs);
    connect(&m_animation, &QTimer::timeout, this, &ProjectorView::animate);
}

// For a 1920 × 1080 design: the columns are 880 high, the left from 48 to 336 and the right from
// 1584 to 1872, with the centre from 368 to 1552 between them. The ring would take min(580, 1184)
// and is held at 546, so it spans 168 to 714, and the part below it 722 to 1048. The floors at
// zero keep the boxes from turning inside out in a window without a size.
ProjectorView::Layout ProjectorView::layoutFor(QSizeF designSize) {
    const double width = designSize.width();
    const double height = designSize.height();
    Layout layout;
    layout.title = QRectF(kMargin, 24, width - 2 * kMargin, 128);
    const double columnsHeight = std::max(0.0, height - kColumnsTop - 32);
    layout.left = QRectF(kMargin, kColumnsTop, kColumnWidth, columnsHeight);
    layout.right = QRectF(width - kMargin - kColumnWidth, kColumnsTop, kColumnWidth, columnsHeight);
    const double centreLeft = layout.left.right() + 32;
    layout.centre =
        QRectF(centreLeft, kColumnsTop, std::max(0.0, layout.right.left() - 32 - centreLeft), columnsHeight);
    // The ring grows into the room the window leaves it, up to a third larger than its 420 px.
    const double side =
        std::clamp(std::min(columnsHeight - 300, layout.centre.width()), kRingSide * 0.8, kRingSide * 1.3);
    // The 300 taken off the height is kept for the lines below the ring. As designs are at least
    // 1200 × 1080, a real window gets a side between 464, set by the centre's width in the
    // narrowest design, and 546; the lower bound matters only for an empty one.
    layout.ring = QRectF(layout.centre.center().x() - side / 2, kColumnsTop, side, side);
    layout.below = QRectF(layout.centre.left(), layout.ring.bottom() + 8, layout.centre.width(),
                          std::max(0.0, layout.centre.bottom() - layout.ring.bottom() - 8));
    return layout;
}

void ProjectorView::showSnapshot(const ProjectorSnapshot& snapshot) {
    const TournamentProjectorContent before = std::move(m_content);
    // Taken before m_content is replaced, because arcColor() mixes towards m_content.stateColor.
    // That colour is still readable after the move, as moving a QColor copies it.
    const QColor arcNow = arcColor();
    m_content = tournamentProjectorContent(snapshot);
    // A fade that is cut short goes on from the mix on screen, not from its old target, so the
    // colours do not jump. The digits' mix needs the old start time and is therefore worked out
    // before m_fadeStartMs is reset. Arc and digits share one fade, so a change of either restarts
    // both.
    if (m_content.stateColor != before.stateColor || m_content.digitColor != before.digitColor) {
        m_arcFrom = arcNow;
        m_digitsFrom = blendColor(m_digitsFrom, before.digitColor, elapsedMs() - m_fadeStartMs);
        m_fadeStartMs = elapsedMs();
    }
    repaintChangedParts(before);
    // Starting an active QTimer would restart its interval, and snapshots arriving faster than
    // that could hold the animation back; hence the check.
    if ((m_content.pulses || fadeProgress() < 1) && !m_animation.isActive()) {
        m_animation.start();
    }
}

QColor ProjectorView::arcColor() const {
    return blendColor(m_arcFrom, m_content.stateColor, elapsedMs() - m_fadeStartMs);
}

// Held between 0 and 1, so a finished fade stays at exactly 1, which is what the timer's start and
// stop conditions test for.
double ProjectorView::fadeProgress() const {
    return std::clamp(static_cast<double>(elapsedMs() - m_fadeStartMs) / kCountdownFadeMs, 0.0, 1.0);
}

double ProjectorView::pulse() const {
    // The console's pulse wave (0.5 … 1), stretched to 0 … 1.
    return m_content.pulses ? (countdownPulseOpacity(CountdownTone::Critical, elapsedMs()) - 0.5) * 2 : 1.0;
}

void ProjectorView::animate() {
    // The repaint below still runs after the stop, so the last frame shows the final colours
    // instead of the mix from one tick earlier.
    if (!m_content.pulses && fadeProgress() >= 1) {
        m_animation.stop();
    }
    // Only the ring moves between snapshots: the arc and the digits lie inside it, while the glows
    // in the backdrop take the new state colour at once.
    updateDesignRect(layoutFor(QSizeF(size()) / projectorScale(QSizeF(size()))).ring);
}

void ProjectorView::repaintChangedParts(const TournamentProjectorContent& before) {
    // These reach the whole window: the state colour is in the backdrop's glows, the accent in the
    // title, the ring's face and both columns. The empty screen has no parts of its own, so it is
    // handled here too; the inner test keeps it from being redrawn by a snapshot that changes
    // nothing on it.
    if (before.showsEmptyScreen != m_content.showsEmptyScreen || before.accent != m_content.accent ||
        before.stateColor != m_content.stateColor || m_content.showsEmptyScreen) {
        if (before.showsEmptyScreen != m_content.showsEmptyScreen || before.accent != m_content.accent ||
            before.stateColor != m_content.stateColor || before.emptyText != m_content.emptyText) {
            update();
        }
        return;
    }
    const Layout layout = layoutFor(QSizeF(size()) / projectorScale(QSizeF(size())));
    if (before.title != m_content.title) {
        update();  // the title is part of the backdrop
        return;
    }
    // Several parts may be asked for in turn; Qt joins the requests into the region of one paint
    // event, which paintEvent then walks through.
    if (!sameLeft(before, m_content)) {
        updateDesignRect(layout.left);
    }
    if (!sameRing(before, m_content)) {
        updateDesignRect(layout.ring);
    }
    if (!sameBelow(before, m_content)) {
        updateDesignRect(layout.below);
    }
    if (!sameRight(before, m_content)) {
        updateDesignRect(layout.right);
    }
}

void ProjectorView::updateDesignRect(const QRectF& rect) {
    // Every part keeps its glows inside its own box, so the boxes are repainted exactly.
    const double scale = projectorScale(QSizeF(size()));
    // Rounded outwards, so pixels a box covers only in part are repainted too. In a 1280 × 720
    // window the scale is 2/3 and the left column, 168 to 1048, becomes 112 to 698.67 and is
    // repainted down to 699. paintEvent rounds in the same way, so a requested box is sure to be
    // found dirty there.
    update(QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect());
}

void ProjectorView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF window(QPointF(0, 0), QSizeF(size()));
    const double scale = projectorScale(window.size());
    if (m_content.showsEmptyScreen) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill comes before the scaling and in window pixels, so it reaches the edges whatever
        // the scale.
        painter.fillRect(window, ProjectorColors::emptyGround);
        painter.scale(scale, scale);
        paintEmptyStructure(painter, m_content.emptyText,
                            QRectF(0, 0, window.width() / scale, window.height() / scale));
        return;
    }
    // Names what paintStaticParts draws, apart from the size and ratio passed beside it. Anything
    // new drawn there has to join this key, or the cached backdrop would keep showing the old
    // state.
    const QString staticKey = m_content.title + m_content.accent.name(QColor::HexArgb);
    const QPixmap& backdrop = m_backdrop.pixmap(size(), devicePixelRatioF(), m_content.stateColor,
                                                ProjectorBackdrop::Glows::Tournament, staticKey,
                                                [this](QPainter& layer) { paintStaticParts(layer); });
    const double ratio = devicePixelRatioF();
    // Part by part: a ring and a column repainted together must not copy all that lies between them.
    for (const QRect& part : event->region()) {
        painter.drawPixmap(part, backdrop,
                           QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    const Layout layout = layoutFor(window.size() / scale);
    // Skipping a part only saves work: the painter is clipped to the event's region, so a part
    // touched at one corner is drawn whole but changes only the pixels that were restored from the
    // backdrop.
    auto dirty = [&event, scale](const QRectF& part) {
        return event->region().intersects(
            QRectF(part.topLeft() * scale, part.size() * scale).toAlignedRect());
    };
    if (dirty(layout.left)) {
        paintLeftColumn(painter, layout.left);
    }
    if (dirty(layout.ring)) {
        paintRing(painter, layout.ring);
    }
    if (dirty(layout.below)) {
        paintBelowRing(painter, layout.below);
    }
    if (dirty(layout.right)) {
        paintRightColumn(painter, layout.right);
    }
}

// Runs inside ProjectorBackdrop::pixmap when the layers are redrawn, not in each frame. That
// painter works in logical pixels, so the design scale is applied here again, and the same layout
// puts the face exactly under the arc that paintRing adds later.
void ProjectorView::paintStaticParts(QPainter& painter) const {
    const double scale = projectorScale(QSizeF(size()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    const Layout layout = layoutFor(QSizeF(size()) / scale);
    paintTitle(painter, layout.title);
    paintRingFace(painter, m_content.accent, layout.ring);
    painter.restore();
}

void ProjectorView::paintTitle(QPainter& painter, const QRectF& rect) const {
    // A long title shrinks down to 38 px, half its full size, before it may overrun the width.
    const QFont font = fittedFont(projectorFont(76, QFont::Black), m_content.title, rect.width());
    paintGlowText(painter, m_content.title, font, m_content.accent, m_content.accent, rect);
}

void ProjectorView::paintLeftColumn(QPainter& painter, const QRectF& rect) const {
    // The items, measured first so the column can be centred as a whole.
    const double lateRegHeight = m_content.lateRegLabel.isEmpty() ? 0 : 120;
    const double closedHeight = m_content.registrationClosed.isEmpty() ? 0 : 64;
    const double rowsHeight =
        m_content.rebuyRows.empty() ? 0 : 24 + 52.0 * static_cast<double>(m_content.rebuyRows.size());
    double height = 0;
    for (const ProjectorTile& tile : m_content.leftTiles) {
        height += (tile.large ? kLargeStatTileHeight : kStatTileHeight) + 24;
    }
    height += lateRegHeight + closedHeight + rowsHeight;
    // Two plain tiles (2 × 142) and three rows (24 + 156) make 464, so in a column of 880 from 168
    // they start at 376. Content taller than the column starts at its top and runs out at the
    // bottom.
    double y = rect.top() + std::max(0.0, (rect.height() - height) / 2);

    for (std::size_t i = 0; i < m_content.leftTiles.size(); ++i) {
        if (i > 0) {
            // In the middle of the gap of 24 that the tile before has already added to y.
            paintTileDivider(painter, m_content.accent, rect.center().x(), y - 12);
        }
        y += paintStatTile(painter, m_content.leftTiles[i], m_content.accent,
                           QRectF(rect.left(), y, rect.width(), 0)) +
             24;
    }
    if (!m_content.lateRegLabel.isEmpty()) {
        painter.setFont(
            fittedFont(projectorFont(19, QFont::Bold, 2), m_content.lateRegLabel.toUpper(), rect.width()));
        painter.setPen(ProjectorColors::yellow);
        painter.drawText(QRectF(rect.left(), y, rect.width(), 32), Qt::AlignCenter,
                         m_content.lateRegLabel.toUpper());
        // The time left takes 34 to 106 of the block's 120, which leaves 14 before whatever
        // follows.
        paintGlowText(painter, m_content.lateRegCountdown, projectorDigitsFont(58),
                      ProjectorColors::lightYellow, ProjectorColors::yellow,
                      QRectF(rect.left(), y + 34, rect.width(), 72));
        y += lateRegHeight;
    }
    if (!m_content.registrationClosed.isEmpty()) {
        painter.setFont(
            fittedFont(projectorFont(24, QFont::Black, 2), m_content.registrationClosed, rect.width()));
        painter.setPen(ProjectorColors::red);
        painter.drawText(QRectF(rect.left(), y, rect.width(), 48), Qt::AlignCenter,
                         m_content.registrationClosed);
        y += closedHeight;
    }
    if (!m_content.rebuyRows.empty()) {
        y += 24;
        for (const ProjectorRebuyRow& row : m_content.rebuyRows) {
            const QRectF line(rect.left(), y, rect.width(), 44);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 10));
            painter.drawRoundedRect(line, 10, 10);
            // The letter and frame of a badge share one colour, the frame at 20 % of it.
            const QColor badge = row.isAddon ? ProjectorColors::blue : ProjectorColors::green;
            painter.setBrush(withAlpha(badge, 0.2));
            const QRectF badgeRect(line.left() + 8, line.top() + 8, 28, 28);
            painter.drawRoundedRect(badgeRect, 6, 6);
            painter.setPen(badge);
            painter.setFont(projectorFont(16, QFont::Black));
            painter.drawText(badgeRect, Qt::AlignCenter,
                             row.isAddon ? QStringLiteral("A") : QStringLiteral("R"));
            // A row is laid out from its right end: chips, then price, and the name gets what
            // remains. With the line from 48 to 336, chips 40 wide start at 286 and a price 60
            // wide at 218; the badge ends at 84, so the name has 94 to 210, 8 short of the price.
            const QString price = row.price;
            const QFont priceFont = projectorDigitsFont(19);
            const QFont chipsFont = projectorDigitsFont(13);
            const double chipsWidth = QFontMetricsF(chipsFont).horizontalAdvance(row.chips);
            const MoneyRun priceRun = moneyRun(priceFont, price, m_content.currency);
            const double priceWidth = priceRun.width;
            const QRectF chipsRect(line.right() - 10 - chipsWidth, line.top(), chipsWidth, line.height());
            const QRectF priceRect(chipsRect.left() - 8 - priceWidth, line.top(), priceWidth, line.height());
            painter.setFont(chipsFont);
            painter.setPen(ProjectorColors::dimGrey);
            painter.drawText(chipsRect, Qt::AlignVCenter | Qt::AlignRight, row.chips);
            painter.setFont(priceFont);
            painter.setPen(ProjectorColors::white);
            painter.drawText(priceRect, Qt::AlignVCenter | Qt::AlignLeft, priceRun.amount);
            // The gap measured by moneyRun is applied by shifting the left edge. If the price is
            // not money in this currency the symbol is empty, the amount holds the whole text and
            // this draws nothing.
            painter.drawText(priceRect.adjusted(priceRun.symbolLeft, 0, 0, 0),
                             Qt::AlignVCenter | Qt::AlignLeft, priceRun.symbol);
            const QRectF nameRect(badgeRect.right() + 10, line.top(),
                                  std::max(0.0, priceRect.left() - badgeRect.right() - 18), line.height());
            // Set before the name is drawn, because the shortening below measures with
            // painter.font().
            painter.setFont(projectorFont(17, QFont::DemiBold));
            painter.setPen(ProjectorColors::lightGrey);
            painter.drawText(
                nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetricsF(painter.font()).elidedText(row.name, Qt::ElideRight, nameRect.width()));
            y += 52;
        }
    }
}

void ProjectorView::paintRing(QPainter& painter, const QRectF& rect) const {
    const double pulseNow = pulse();
    const QColor arc = arcColor();
    // The arc goes first, so the digits and their glow lie over it.
    paintRingArc(painter, m_content, arc, pulseNow, rect);

    // The digits fade on the arc's clock from their own starting colour. When pulsing they dim to
    // 60 % at the lowest point, a little less than the arc's 55 %.
    QColor digits = blendColor(m_digitsFrom, m_content.digitColor, elapsedMs() - m_fadeStartMs);
    digits = withAlpha(digits, m_content.pulses ? 0.6 + 0.4 * pulseNow : 1.0);
    const QColor glow = withAlpha(arc, 0.9);
    const QString& text = m_content.countdown;
    const double unit = rect.width() / kRingSide;
    // An empty word means the clock is running; the text itself is what gets drawn when it is not.
    const bool paused = !m_content.paused.isEmpty();
    // Paused, the word takes the upper half of the ring and the time left stands smaller under it.
    const QRectF box =
        paused
            ? QRectF(rect.center().x() - 150 * unit, rect.center().y() + 8 * unit, 300 * unit, 100 * unit)
            : QRectF(rect.center().x() - 165 * unit, rect.center().y() - 80 * unit, 330 * unit, 160 * unit);
    if (paused) {
        // Applied on top of the fade and the pulse, so the time left steps back behind the word.
        // The word's box ends at the ring's centre and the digits' box begins 8 units under it.
        digits = withAlpha(digits, 0.75);
        const QRectF word(rect.center().x() - 150 * unit, rect.center().y() - 112 * unit, 300 * unit,
                          112 * unit);
        paintGlowText(
            painter, m_content.paused,
            fittedFont(projectorFont(88 * unit, QFont::Black, 4 * unit), m_content.paused, 290 * unit),
            ProjectorColors::orange, withAlpha(ProjectorColors::orange, 0.8), word);
    }
    // Only the digits' own box: the less a frame copies, the less it costs.
    const QString key = text + digits.name(QColor::HexArgb) + glow.name(QColor::HexArgb) +
                        (paused ? QStringLiteral("|paused") : QString());
    // Fitted to less than the box to leave a margin: 290 of 330 units while running, 270 of 300
    // when paused. In a ring of 546 the running digits are 112 × 1.3, about 146 px high.
    const double digitsSize = (paused ? 76 : 112) * unit;
    const double digitsWidth = (paused ? 270 : 290) * unit;
    m_digits.draw(painter, box, projectorScale(QSizeF(size())) * devicePixelRatioF(), key,
                  [&](QPainter& layer) {
                      const QFont font = fittedFont(projectorDigitsFont(digitsSize), text, digitsWidth);
                      paintGlowText(layer, text, font, digits, glow, box);
                  });
}

// Each case draws its block and moves y past it, so the line about what comes next follows
// directly whichever case ran. The tallest stack, blinds with both antes, ends at 132 + 44 + 10 +
// 68 = 254, within the 326 that a 1920 × 1080 design leaves under the ring.
void ProjectorView::paintBelowRing(QPainter& painter, const QRectF& rect) const {
    double y = rect.top();
    const double width = rect.width();
    switch (m_content.centre) {
        case ProjectorCentre::RegistrationClose:
            painter.setFont(fittedFont(projectorFont(46, QFont::Black, 4), m_content.centreLabel, width));
            painter.setPen(ProjectorColors::blue);
            painter.drawText(QRectF(rect.left(), y, width, 64), Qt::AlignCenter, m_content.centreLabel);
            painter.setFont(projectorFont(26, QFont::DemiBold));
            painter.setPen(ProjectorColors::lightBlue);
            painter.drawText(QRectF(rect.left(), y + 66, width, 40), Qt::AlignCenter, m_content.centreValue);
            y += 118;
            break;
        case ProjectorCentre::Break:
            paintGlowText(painter, m_content.centreLabel,
                          fittedFont(projectorFont(96, QFont::Black, 6), m_content.centreLabel, width),
                          ProjectorColors::yellow, withAlpha(ProjectorColors::yellow, 0.6),
                          QRectF(rect.left(), y, width, 118));
            y += 124;
            break;
        case ProjectorCentre::Blinds: {
            painter.setFont(projectorFont(20, QFont::Bold, 5));
            painter.setPen(ProjectorColors::grey);
            painter.drawText(QRectF(rect.left(), y, width, 28), Qt::AlignCenter,
                             m_content.centreLabel.toUpper());
            // No currency is passed, here or to paintShadowText, so the blinds are measured and
            // drawn as one text.
            const QFont blinds = fittedFont(projectorDigitsFont(92), m_content.centreValue, width);
            paintShadowText(painter, m_content.centreValue, blinds, ProjectorColors::white,
                            QRectF(rect.left(), y + 26, width, 104));
            y += 132;
            // Without an ante no room is kept for one and the next line moves up by 44.
            if (!m_content.centreAnte.isEmpty()) {
                painter.setFont(projectorFont(30, QFont::Bold));
                painter.setPen(ProjectorColors::lightGrey);
                painter.drawText(QRectF(rect.left(), y, width, 40), Qt::AlignCenter, m_content.centreAnte);
                y += 44;
            }
            break;
        }
    }
    if (m_content.next == ProjectorNext::None) {
        return;
    }
    // Grey stands for whatever is neither a registration close nor a break; those two take the
    // colours of their centre blocks at 75 %, so what is coming looks weaker than what is running.
    QColor nextColor = ProjectorColors::grey;
    if (m_content.next == ProjectorNext::RegistrationClose) {
        nextColor = withAlpha(ProjectorColors::blue, 0.75);
    } else if (m_content.next == ProjectorNext::Break) {
        nextColor = withAlpha(ProjectorColors::yellow, 0.75);
    }
    y += 10;
    painter.setFont(fittedFont(projectorFont(28, QFont::DemiBold), m_content.nextText, width));
    painter.setPen(nextColor);
    painter.drawText(QRectF(rect.left(), y, width, 40), Qt::AlignCenter, m_content.nextText);
    // Starts 38 below a line whose box is 40 high, so the two boxes overlap by 2 and the texts
    // stay close together.
    if (!m_content.nextAnte.isEmpty()) {
        painter.setFont(projectorFont(21, QFont::DemiBold));
        painter.setPen(ProjectorColors::dimGrey);
        painter.drawText(QRectF(rect.left(), y + 38, width, 30), Qt::AlignCenter, m_content.nextAnte);
    }
}

void ProjectorView::paintRightColumn(QPainter& painter, const QRectF& rect) const {
    // With prizes the column shows the list and the pot; rightTiles appear only when there are
    // none.
    if (!m_content.prizes.empty()) {
        const double rowHeight = 58;
        const double height =
            52 + rowHeight * static_cast<double>(m_content.prizes.size()) + 24 + kLargeStatTileHeight;
        // Three prizes need 52 + 174 + 24 + 150 = 400, so in a column of 880 from 168 the heading
        // starts at 408. The sum counts the pot tile as a large one.
        double y = rect.top() + std::max(0.0, (rect.height() - height) / 2);
        painter.setFont(projectorFont(24, QFont::Black, 4));
        painter.setPen(m_content.accent);
        painter.drawText(QRectF(rect.left(), y, rect.width(), 40), Qt::AlignCenter,
                         m_content.prizesHeading.toUpper());
        y += 52;
        for (const ProjectorPrizeRow& row : m_content.prizes) {
            const QRectF line(rect.left(), y, rect.width(), rowHeight - 8);
            painter.setFont(projectorFont(20, QFont::Bold));
            painter.setPen(row.placeColor);
            painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, row.placeText);
            // Measured with the font set just above, plus 12 of air. The amount is fitted to the
            // rest of the line but aligned right in the whole line, so amounts of different sizes
            // end at the same edge.
            const double placeWidth = QFontMetricsF(painter.font()).horizontalAdvance(row.placeText) + 12;
            const QFont amount = fittedFont(projectorDigitsFont(34), row.amount, line.width() - placeWidth,
                                            m_content.currency);
            paintShadowText(painter, row.amount, amount, ProjectorColors::white, line,
                            Qt::AlignVCenter | Qt::AlignRight, m_content.currency);
            y += rowHeight;
        }
        // The last row's step has left y past its gap; the line goes 8 further down and the pot
        // 24, as counted in the height.
        paintTileDivider(painter, m_content.accent, rect.center().x(), y + 8);
        paintStatTile(painter, m_content.potTile, m_content.accent,
                      QRectF(rect.left(), y + 24, rect.width(), 0), m_content.currency);
        return;
    }
    // The pot closes the column and is counted first, as large; each tile above adds 118 and a gap
    // of 24. Two of them make 434, which starts at 391 in a column of 880 from 168.
    double height = kLargeStatTileHeight;
    for (const ProjectorTile& tile : m_content.rightTiles) {
        height += kStatTileHeight + 24;
    }
    double y = rect.top() + std::max(0.0, (rect.height() - height) / 2);
    for (const ProjectorTile& tile : m_content.rightTiles) {
        y += paintStatTile(painter, tile, m_content.accent, QRectF(rect.left(), y, rect.width(), 0),
                           m_content.currency) +
             24;
        // Drawn after each tile, the last included, since the pot always follows; the left column
        // draws its lines before the tiles instead because nothing is certain to come after them.
        paintTileDivider(painter, m_content.accent, rect.center().x(), y - 12);
    }
    paintStatTile(painter, m_content.potTile, m_content.accent, QRectF(rect.left(), y, rect.width(), 0),
                  m_content.currency);
}
