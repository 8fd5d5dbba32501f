#pragma once

#include <QFrame>
#include <array>

#include "ui/core/AppContext.h"
#include "ui/setup/CashSettingsInput.h"

class ActionMessage;
class QLineEdit;

// The "blinds" tab in cash mode: one card with the six numbers of the cash game, in two columns. Every
// edit is stored at once; there is nothing to save.
class CashSettingsForm final : public QFrame {
    Q_OBJECT
public:
    explicit CashSettingsForm(const AppContext& context, QWidget* parent = nullptr);
    ~CashSettingsForm() override;

    QLineEdit* field(CashField field) const { return m_fields[static_cast<std::size_t>(field)]; }
    ActionMessage* message() const { return m_message; }

private:
    void store(CashField field, const QString& text);
    void refresh();

    const AppContext& m_context;
    std::array<QLineEdit*, 6> m_fields{};
    ActionMessage* m_message = nullptr;
};
