#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/settings/CustomSoundUpload.h"
#include "ui/settings/views/SettingsCard.h"

class ActionMessage;
class Button;
class QCheckBox;
class QLabel;
class VolumeRow;

// The sound card: the master switch and, while it is on, the volume, the three cue check boxes and (while
// the level-change cue is on) the level-up presets, with the upload of a custom file.
class SoundCard final : public SettingsCard {
    Q_OBJECT

public:
    enum Check { LevelChange, Warning60, Warning30 };

    explicit SoundCard(const AppContext& context, QWidget* parent = nullptr);

    // What choosing a file in the dialog does, for the file at `path`.
    void useSoundFile(const QString& path);
    void refresh();

    VolumeRow* volumeRow() const { return m_volume; }
    QCheckBox* checkBox(Check check) const { return m_checks[check]; }
    QWidget* presetSection() const { return m_presetSection; }
    Button* presetButton(const QString& id) const;
    Button* uploadButton() const { return m_upload; }
    Button* previewButton() const { return m_preview; }
    QLabel* loadedLabel() const { return m_loaded; }
    ActionMessage* uploadMessage() const { return m_message; }
    bool isUploading() const { return m_uploading; }

private:
    void chooseFile();
    void uploadFinished(std::optional<SoundUploadRefusal> refusal);
    void setUploading(bool uploading);
    QWidget* buildPresetSection();

    const AppContext& m_context;
    VolumeRow* m_volume = nullptr;
    QCheckBox* m_checks[3] = {};
    QWidget* m_presetSection = nullptr;
    std::vector<std::pair<QString, Button*>> m_presetButtons;
    QWidget* m_customRow = nullptr;
    Button* m_upload = nullptr;
    Button* m_preview = nullptr;
    QLabel* m_loaded = nullptr;
    ActionMessage* m_message = nullptr;
    bool m_uploading = false;
};
