#pragma once

#include "ui/core/AppContext.h"
#include "ui/settings/views/SettingsCard.h"

class QCheckBox;
class VolumeRow;

// The voice card: the master switch and, while it is on, the voice's volume and what it announces.
class VoiceCard final : public SettingsCard {
    Q_OBJECT

public:
    enum Check { AnnounceLevels, AnnounceBreaks };

    explicit VoiceCard(const AppContext& context, QWidget* parent = nullptr);

    void refresh();

    VolumeRow* volumeRow() const { return m_volume; }
    QCheckBox* checkBox(Check check) const { return m_checks[check]; }

private:
    const AppContext& m_context;
    VolumeRow* m_volume = nullptr;
    QCheckBox* m_checks[2] = {};
};
