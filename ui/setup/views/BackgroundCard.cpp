/*
 * Lets the operator choose, replace or delete the projector's background picture and shows a
 * preview of it. A chosen file is read into a data URL, sent to the host, and put into the
 * tournament config only once the host has accepted it; deleting takes the same path. The store's
 * changed signal then runs refresh(), which sets the buttons and the preview from the config.
 * While a request is pending, m_busy keeps a second one from starting.
 */
#include "ui/setup/views/BackgroundCard.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "src/host/HostCommands.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kPreviewHeight = 96;

// The picture inside a data URL; a null image when it is not one Qt can decode.
QImage decodeDataUrl(const QString& dataUrl) {
    // The first comma ends the header of a data URL and the base64 payload follows it. The media
    // type in the header is not consulted: QImage works out the format from the bytes.
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (!dataUrl.startsWith(QLatin1String("data:")) || comma < 0) {
        return {};
    }
    const QByteArray payload = QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1());
    return QImage::fromData(payload);
}
}  // namespace

// The stored picture, scaled to cover the full width and cropped to 96 pixels, under a 20 % black veil.
class BackgroundPreview final : public QWidget {
public:
    explicit BackgroundPreview(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("backgroundPreview"));
        setFixedHeight(kPreviewHeight);
    }

    void setDataUrl(const QString& dataUrl) {
        // refresh() passes the picture on at every change of the tournament, so an unchanged one
        // must not be decoded again.
        if (dataUrl == m_dataUrl) {
            return;
        }
        m_dataUrl = dataUrl;
        m_image = decodeDataUrl(dataUrl);
        update();
    }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        // Clips the fill, the picture and the veil alike to the rounded corners.
        painter.setClipPath(clip);
        painter.fillRect(rect(), Palette::surfaceRaised);
        if (!m_image.isNull()) {
            // Expanding makes the picture at least as large as the widget on both sides. An
            // 800×600 picture in a 400×96 preview becomes 400×300 and is drawn from y = -102, so
            // the middle strip shows.
            const QSize covered = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2),
                               covered);
            painter.drawImage(target, m_image);
        }
        // Painted after the picture so that it darkens it; with no picture it lies on the plain
        // fill.
        painter.fillRect(rect(), Palette::withAlpha(Palette::black, 20));
        painter.setClipping(false);
        painter.setPen(QPen(Palette::border, 1));
        painter.setBrush(Qt::NoBrush);
        // Moved in by half a pixel, the one-pixel line falls on whole pixels and is not cut off at
        // the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    QString m_dataUrl;
    QImage m_image;
};

// Reads a whole image file into a base64 data URL. `why` may be null; it is written on failure
// only, so a caller should give it a starting value.
Result<QString> imageFileDataUrl(const QString& path, ImageFileError* why) {
    const auto fail = [why](ImageFileError error) {
        if (why != nullptr) {
            *why = error;
        }
        return Result<QString>::fail(error == ImageFileError::TooLarge ? QStringLiteral("too large")
                                                                       : QStringLiteral("unreadable"));
    };
    const QFileInfo info(path);
    // Turns away a large file before any of it is read. A missing file has size 0, passes here and
    // fails at open() as Unreadable.
    if (info.size() > kMaxBackgroundFileBytes) {
        return fail(ImageFileError::TooLarge);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(ImageFileError::Unreadable);
    }
    // Read no more than the limit allows even if the file grew after the check.
    const QByteArray bytes = file.read(kMaxBackgroundFileBytes + 1);
    // read() returns an empty array on failure as well as for an empty file; only error() tells
    // them apart.
    if (file.error() != QFileDevice::NoError) {
        return fail(ImageFileError::Unreadable);
    }
    // One byte more than the limit was asked for, so getting it proves the file is too large,
    // while a file of exactly the limit passes.
    if (bytes.size() > kMaxBackgroundFileBytes) {
        return fail(ImageFileError::TooLarge);
    }
    // Both the file name and the content are used to find the media type.
    const QString mediaType = QMimeDatabase().mimeTypeForFileNameAndData(path, bytes).name();
    return Result<QString>::ok(QStringLiteral("data:%1;base64,").arg(mediaType) +
                               QString::fromLatin1(bytes.toBase64()));
}

BackgroundCard::BackgroundCard(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setStyleProperty(this, "card", QStringLiteral("true"));
    setObjectName(QStringLiteral("backgroundCard"));
    const TextLookup& texts = *context.texts;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(12);
    auto* title = new QLabel(texts.text(u"settings.projectorBg"), this);
    setStyleProperty(title, "role", QStringLiteral("section"));
    column->addWidget(title);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Created without a text because refresh() chooses between the wording for a first picture and
    // for a replacement.
    m_choose = new Button(QString(), Button::Variant::Secondary, Button::Size::Small, this);
    m_choose->setIconName(QStringLiteral("upload"));
    m_delete = new Button(texts.text(u"common.delete"), Button::Variant::Danger, Button::Size::Small, this);
    m_delete->setIconName(QStringLiteral("trash"));
    buttons->addWidget(m_choose);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("backgroundError"));
    setStyleProperty(m_error, "role", QStringLiteral("error"));
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->hide();
    column->addWidget(m_error);

    m_preview = new BackgroundPreview(this);
    column->addWidget(m_preview);

    auto* note = new QLabel(context.texts->text(u"setup.backgroundNote"), this);
    setStyleProperty(note, "role", QStringLiteral("hint"));
    note->setWordWrap(true);
    column->addWidget(note);

    connect(m_choose, &Button::clicked, this, &BackgroundCard::chooseFile);
    connect(m_delete, &Button::clicked, this, &BackgroundCard::clearImage);
    // The card is the receiver, so Qt drops the connection when the card is destroyed.
    connect(context.tournament, &TournamentStore::changed, this, &BackgroundCard::refresh);
    // Run once by hand, since the signal comes only with the next change; it needs the buttons and
    // the preview to exist.
    refresh();
}

QWidget* BackgroundCard::preview() const {
    return m_preview;
}

void BackgroundCard::chooseFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, m_context.texts->text(u"settings.chooseBg"), QString(),
                                     QStringLiteral("Images (*.jpg *.jpeg *.png *.webp)"));
    // The path is empty when the dialog was cancelled, and the current picture then stays.
    if (!path.isEmpty()) {
        useImageFile(path);
    }
}

// Does the work behind chooseFile() for a path already known. Reading the file happens at once and
// blocks; saving is left to the host, with the result handled in the callback.
void BackgroundCard::useImageFile(const QString& path) {
    // The buttons are disabled during a request, but this method can also be reached without them,
    // for example from a file dialog that was already open.
    if (m_busy) {
        return;
    }
    showError(QString());
    ImageFileError why = ImageFileError::Unreadable;
    const Result<QString> dataUrl = imageFileDataUrl(path, &why);
    if (!dataUrl) {
        showError(m_context.texts->text(why == ImageFileError::TooLarge ? u"ui.fileTooLarge"
                                                                        : u"ui.fileReadError"));
        return;
    }
    // Set before the request goes out, because its answer clears it: if the answer came during
    // invoke(), setting it afterwards would leave the buttons disabled.
    setBusy(true);
    Json args = Json::object();
    args["data"] = dataUrl.value();
    // Becomes null when the card is destroyed, which the callback checks before touching it. The
    // store is captured as a plain pointer and has to outlive the request.
    QPointer<BackgroundCard> card(this);
    TournamentStore* tournament = m_context.tournament;
    const QString image = dataUrl.value();
    // The store outlives the page: a save that finishes after the operator left the tab still shows on the
    // projector.
    m_context.host->invoke(QStringLiteral("save_projector_background"), args,
                           [card, tournament, image](const Result<Json>& answer) {
                               // The config changes only after the host has accepted the picture,
                               // so a failed save leaves the former one in place.
                               if (answer) {
                                   TournamentConfigPatch patch;
                                   patch.backgroundImage = image;
                                   tournament->updateConfig(patch);
                               }
                               // Checked after the update, so the config is changed with or
                               // without the card, and only the buttons and the error text depend
                               // on it.
                               if (card) {
                                   card->setBusy(false);
                                   card->showError(answer ? QString() : answer.error());
                               }
                           });
}

void BackgroundCard::clearImage() {
    if (m_busy) {
        return;
    }
    showError(QString());
    // As in useImageFile(), busy is set before the request and cleared by its answer, on success
    // and on failure.
    setBusy(true);
    QPointer<BackgroundCard> card(this);
    TournamentStore* tournament = m_context.tournament;
    m_context.host->invoke(QStringLiteral("clear_projector_background"), Json::object(),
                           [card, tournament](const Result<Json>& answer) {
                               // On failure the config keeps its picture, so the preview and the
                               // delete button stay visible beside the error.
                               if (answer) {
                                   TournamentConfigPatch patch;
                                   patch.backgroundImage = QString();
                                   tournament->updateConfig(patch);
                               }
                               if (card) {
                                   card->setBusy(false);
                                   card->showError(answer ? QString() : answer.error());
                               }
                           });
}

void BackgroundCard::showError(const QString& error) {
    m_error->setText(error);
    // An empty text hides the label, so showError(QString()) is how an earlier error is cleared.
    m_error->setVisible(!error.isEmpty());
}

void BackgroundCard::setBusy(bool busy) {
    m_busy = busy;
    m_choose->setEnabled(!busy);
    m_delete->setEnabled(!busy);
}

// Derives the buttons and the preview from the stored config alone. Busy and error states are left
// untouched, so a change elsewhere in the tournament neither enables the buttons early nor wipes
// an error.
void BackgroundCard::refresh() {
    const QString& image = m_context.tournament->state().config.backgroundImage;
    const bool hasImage = !image.isEmpty();
    m_choose->setText(m_context.texts->text(hasImage ? u"common.replace" : u"settings.chooseBg"));
    m_delete->setVisible(hasImage);
    m_preview->setVisible(hasImage);
    // Also called when no picture is stored, which makes the preview let go of the old image.
    m_preview->setDataUrl(image);
}
