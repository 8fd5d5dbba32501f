#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

#include "src/base/Result.h"
#include "ui/core/AppContext.h"

class Button;
class QLabel;
class BackgroundPreview;

// The largest picture the card accepts; its data URL text still has to fit the host's own limit.
constexpr qint64 kMaxBackgroundFileBytes = 8LL * 1024 * 1024;

// Why a picture file could not be turned into a data URL.
enum class ImageFileError { TooLarge, Unreadable };

// The file at `path` as "data:<media type>;base64,...", refused above kMaxBackgroundFileBytes before
// anything is read.
Result<QString> imageFileDataUrl(const QString& path, ImageFileError* why);

// The third card of the setup page: the projector's background picture, kept on disk by the host. The card
// shows the host's errors as they come, in red under its buttons.
class BackgroundCard final : public QFrame {
    Q_OBJECT

public:
    explicit BackgroundCard(const AppContext& context, QWidget* parent = nullptr);

    Button* chooseButton() const { return m_choose; }
    Button* deleteButton() const { return m_delete; }
    QLabel* errorLabel() const { return m_error; }
    QWidget* preview() const;
    bool isBusy() const { return m_busy; }

    // What choosing a file in the dialog does, for the picture at `path`.
    void useImageFile(const QString& path);
    // What the delete button does.
    void clearImage();
    // Shows `error` under the buttons (empty hides it).
    void showError(const QString& error);

    void refresh();

private:
    void chooseFile();
    void setBusy(bool busy);

    const AppContext& m_context;
    Button* m_choose = nullptr;
    Button* m_delete = nullptr;
    QLabel* m_error = nullptr;
    BackgroundPreview* m_preview = nullptr;
    bool m_busy = false;
};
