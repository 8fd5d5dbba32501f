#include "ui/core/views/Modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ui/core/views/Button.h"
#include "ui/core/views/FocusCycle.h"

namespace {

constexpr int kWindowMargin = 24;  // least gap between the panel and the window's edge
constexpr int kPanelPadding = 24;
constexpr int kHeaderSpacing = 16;
constexpr int kBackdropScale = 8;  // the backdrop is blurred at 1/8 of the window's size
constexpr int kBackdropRefreshMs = 1000;
const QColor kDim(0, 0, 0, 150);
constexpr int kShadowRings = 6;

// The panel swallows mouse presses: a press that no child takes must not reach the overlay below it, where it
// would count as a click on the backdrop.
class ModalPanel final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// Three passes of a box blur approximate a Gaussian; on an image this small it costs next to nothing.
void boxBlur(QImage& image, int radius) {
    const int w = image.width();
    const int h = image.height();
    if (w == 0 || h == 0) {
        return;
    }
    std::vector<QRgb> line(static_cast<size_t>(std::max(w, h)));
    auto blurLine = [&](auto read, auto write, int length) {
        for (int i = 0; i < length; ++i) {
            line[static_cast<size_t>(i)] = read(i);
        }
        for (int i = 0; i < length; ++i) {
            int a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int k = std::max(0, i - radius); k <= std::min(length - 1, i + radius); ++k) {
                const QRgb p = line[static_cast<size_t>(k)];
                a += qAlpha(p), r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
            }
            write(i, qRgba(r / n, g / n, b / n, a / n));
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            blurLine([&](int x) { return row[x]; }, [&](int x, QRgb p) { row[x] = p; }, w);
        }
        for (int x = 0; x < w; ++x) {
            blurLine([&](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; },
                     [&](int y, QRgb p) { reinterpret_cast<QRgb*>(image.scanLine(y))[x] = p; }, h);
        }
    }
}

}  // namespace

Modal::Modal(QWidget* anchor, const QString& title, QWidget* content)
    : QWidget(anchor ? anchor->window() : nullptr), m_window(anchor ? anchor->window() : nullptr) {
    setObjectName(QStringLiteral("modalBackdrop"));
    hide();

    m_panel = new ModalPanel(this);
    m_panel->setObjectName(QStringLiteral("modalPanel"));
    m_panel->setFocusPolicy(Qt::StrongFocus);

    m_title = new QLabel(title, m_panel);
    m_title->setObjectName(QStringLiteral("modalTitle"));
    m_title->setWordWrap(true);

    m_closeButton = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, m_panel);
    m_closeButton->setObjectName(QStringLiteral("modalClose"));
    m_closeButton->setIconName(QStringLiteral("close"));
    connect(m_closeButton, &QPushButton::clicked, this, &Modal::closeRequested);

    m_scroll = new QScrollArea(m_panel);
    m_scroll->setObjectName(QStringLiteral("modalScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    header->addWidget(m_closeButton, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(kPanelPadding, kPanelPadding - 4, kPanelPadding, kPanelPadding);
    column->setSpacing(kHeaderSpacing);
    column->addLayout(header);
    column->addWidget(m_scroll, 1);

    setContent(content);

    m_backdropTimer.setInterval(kBackdropRefreshMs);
    connect(&m_backdropTimer, &QTimer::timeout, this, &Modal::refreshBackdrop);

    if (m_window) {
        setGeometry(m_window->rect());
        m_window->installEventFilter(this);
    }
    // Escape anywhere in the window closes the modal, whichever widget has the focus.
    qApp->installEventFilter(this);
}

Modal::~Modal() {
    restoreFocus();
}

QString Modal::title() const {
    return m_title->text();
}

void Modal::setTitle(const QString& title) {
    m_title->setText(title);
    layoutPanel();
}

void Modal::setContent(QWidget* content) {
    if (m_content == content) {
        return;
    }
    if (m_content) {
        m_content->removeEventFilter(this);
        delete m_scroll->takeWidget();
    }
    m_content = content;
    if (m_content) {
        m_content->setObjectName(m_content->objectName().isEmpty() ? QStringLiteral("modalContent")
                                                                   : m_content->objectName());
        m_scroll->setWidget(m_content);
        m_content->installEventFilter(this);
    }
    layoutPanel();
}

void Modal::setMaxPanelWidth(int width) {
    m_maxPanelWidth = std::max(width, 120);
    layoutPanel();
}

void Modal::setBlurBackdrop(bool blur) {
    m_blur = blur;
    if (!blur) {
        m_backdrop = QImage();
    } else if (isVisible()) {
        refreshBackdrop();
    }
    update();
}

void Modal::open() {
    if (m_window) {
        setGeometry(m_window->rect());
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused)) {
        m_focusBeforeOpen = focused;
    }
    raise();
    show();
    layoutPanel();
    m_panel->setFocus(Qt::OtherFocusReason);
}

bool Modal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize) {
        setGeometry(m_window->rect());
        scheduleBackdropRefresh();
    } else if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        QTimer::singleShot(0, this, &Modal::layoutPanel);
    } else if (isEscapeForThisWindow(watched, event)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            Q_EMIT closeRequested();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Escape reaches the focus widget of the window; a shortcut bound to it elsewhere must not fire either, so
// the shortcut override is claimed as well.
bool Modal::isEscapeForThisWindow(QObject* receiver, QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    return widget && m_window && isVisible() && widget->window() == m_window && isTopmostOpenModal();
}

// Of several modals open in one window, only the one on top answers Escape.
bool Modal::isTopmostOpenModal() const {
    const auto siblings = m_window->findChildren<Modal*>(Qt::FindDirectChildrenOnly);
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        if ((*it)->isVisible()) {
            return *it == this;
        }
    }
    return false;
}

void Modal::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_blur && !m_backdrop.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_backdrop);
    }
    painter.fillRect(rect(), kDim);

    // A soft shadow lifts the panel off the backdrop.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF panel = m_panel->geometry();
    for (int ring = 1; ring <= kShadowRings; ++ring) {
        const qreal grow = ring * 3.0;
        painter.setBrush(QColor(0, 0, 0, 40 / ring));
        painter.drawRoundedRect(panel.adjusted(-grow, -grow + 4, grow, grow + 4), 16 + grow, 16 + grow);
    }
}

void Modal::mousePressEvent(QMouseEvent* event) {
    // Only presses that no panel child took arrive here: they are on the backdrop.
    m_pressOnBackdrop = event->button() == Qt::LeftButton;
    event->accept();
}

void Modal::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressOnBackdrop && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint()) &&
                       !m_panel->geometry().contains(event->position().toPoint());
    m_pressOnBackdrop = false;
    event->accept();
    if (click) {
        Q_EMIT closeRequested();
    }
}

void Modal::wheelEvent(QWheelEvent* event) {
    event->accept();  // the page under the overlay must not scroll
}

void Modal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanel();
}

void Modal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshBackdrop();
    if (m_blur) {
        m_backdropTimer.start();
    }
}

void Modal::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_backdropTimer.stop();
    m_pressOnBackdrop = false;
    restoreFocus();
}

// Tab cycles within the panel instead of wandering to the page under the overlay.
bool Modal::focusNextPrevChild(bool next) {
    return cycleFocusWithin(m_panel, next);
}

void Modal::scheduleBackdropRefresh() {
    if (isVisible() && m_blur) {
        QTimer::singleShot(0, this, &Modal::refreshBackdrop);
    }
}

// Draws the window as it is under the overlay (its background and the siblings below this modal, modals
// underneath included), shrinks it and blurs it.
void Modal::refreshBackdrop() {
    if (!m_blur || !m_window || !isVisible() || width() <= 0 || height() <= 0) {
        return;
    }
    QImage full(size(), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        m_window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (QObject* child : m_window->children()) {
            if (child == this) {
                break;  // siblings above this modal stay out of its backdrop
            }
            auto* sibling = qobject_cast<QWidget*>(child);
            if (sibling && !sibling->isWindow() && sibling->isVisible()) {
                sibling->render(&painter, sibling->pos(), QRegion(),
                                QWidget::DrawWindowBackground | QWidget::DrawChildren);
            }
        }
    }
    const QSize small(std::max(1, width() / kBackdropScale), std::max(1, height() / kBackdropScale));
    m_backdrop = full.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    boxBlur(m_backdrop, 1);
    update();
}

void Modal::layoutPanel() {
    const int available = std::max(0, width() - 2 * kWindowMargin);
    const int panelWidth = std::min(m_maxPanelWidth, available);
    auto* column = m_panel->layout();
    const QMargins margins = column->contentsMargins();
    const int innerWidth = std::max(0, panelWidth - margins.left() - margins.right());

    // The content's height at the width it will get; when it wraps text, that is its height-for-width.
    const auto contentHeightAt = [this](int width) {
        const QSize hint = m_content->sizeHint().expandedTo(m_content->minimumSizeHint());
        return m_content->hasHeightForWidth() ? std::max(m_content->heightForWidth(width), 0) : hint.height();
    };
    const int contentHeight = m_content ? contentHeightAt(innerWidth) : 0;
    const int titleHeight =
        m_title->heightForWidth(std::max(0, innerWidth - m_closeButton->sizeHint().width() - 12));
    const int headerHeight = std::max(titleHeight, m_closeButton->sizeHint().height());
    const int wanted =
        margins.top() + headerHeight + (m_content ? kHeaderSpacing + contentHeight : 0) + margins.bottom();
    const int maxHeight = std::max(0, height() - 2 * kWindowMargin);
    int panelHeight = std::min(wanted, maxHeight);

    m_scroll->setVisible(m_content != nullptr);
    m_panel->setGeometry((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth, panelHeight);
    if (!m_content) {
        return;
    }
    // The style sheet's border and the header's final height are known only once the column is laid out:
    // grow the panel by whatever the scroll area still lacks, so short content never shows a scroll bar.
    column->activate();
    const int lacking = contentHeightAt(m_scroll->viewport()->width()) - m_scroll->viewport()->height();
    if (lacking > 0 && panelHeight < maxHeight) {
        panelHeight = std::min(maxHeight, panelHeight + lacking);
        m_panel->setGeometry((width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth, panelHeight);
    }
}

void Modal::restoreFocus() {
    if (m_focusBeforeOpen && m_focusBeforeOpen->isVisible() && m_focusBeforeOpen->isEnabled()) {
        m_focusBeforeOpen->setFocus(Qt::OtherFocusReason);
    }
    m_focusBeforeOpen = nullptr;
}
