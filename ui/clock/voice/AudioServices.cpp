#include "ui/clock/voice/AudioServices.h"

AudioServices::AudioServices(const SettingsStore& settings, EventBus& bus, QObject* parent)
    : QObject(parent),
      m_cues(m_output),
      m_engine(m_output),
      m_cuePlayer(settings, bus, m_cues),
      m_announcer(settings, bus, m_engine) {}
