#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class Button;
class QLabel;
class QScrollArea;

// The shared modal dialog: an overlay over the whole top-level window with a dimmed, blurred backdrop and a
// centred panel holding a title, a close cross and the content. Clicking the cross, pressing Escape anywhere
// in the window, or clicking the backdrop itself emits closeRequested(); the owner decides what closing means
// (usually it deletes the modal). The overlay follows the window's size.
class Modal : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultPanelWidth = 448;

    // `anchor` may be any widget of the window to cover; the modal becomes a child of that window, hidden
    // until open(). The modal takes ownership of `content`.
    explicit Modal(QWidget* anchor, const QString& title = QString(), QWidget* content = nullptr);
    ~Modal() override;

    QString title() const;
    void setTitle(const QString& title);

    // Replaces (and deletes) the previous content.
    QWidget* content() const { return m_content; }
    void setContent(QWidget* content);

    // The panel is as wide as this, or narrower when the window is.
    int maxPanelWidth() const { return m_maxPanelWidth; }
    void setMaxPanelWidth(int width);

    // Whether the backdrop blurs the window behind it (dimming is always on).
    bool blurBackdrop() const { return m_blur; }
    void setBlurBackdrop(bool blur);

    QFrame* panel() const { return m_panel; }
    Button* closeButton() const { return m_closeButton; }

    // Shows the overlay above everything else in the window and moves the keyboard focus into it.
    void open();

Q_SIGNALS:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool isTopmostOpenModal() const;
    bool isEscapeForThisWindow(QObject* receiver, QEvent* event) const;
    void scheduleBackdropRefresh();
    void refreshBackdrop();
    void layoutPanel();
    void restoreFocus();

    QPointer<QWidget> m_window;
    QFrame* m_panel = nullptr;
    QLabel* m_title = nullptr;
    Button* m_closeButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    int m_maxPanelWidth = kDefaultPanelWidth;
    bool m_blur = true;
    bool m_pressOnBackdrop = false;
    QImage m_backdrop;  // small, blurred picture of what lies under the overlay
    QTimer m_backdropTimer;
    QPointer<QWidget> m_focusBeforeOpen;
};
