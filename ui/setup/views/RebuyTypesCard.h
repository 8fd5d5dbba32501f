#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/game/records/TournamentConfig.h"

class Button;
class FieldRefusal;
class LiveNumberField;
class QGridLayout;
class QLabel;
class QLineEdit;

// The second card of the setup page: the named kinds of rebuy and add-on with their own price and chips.
// While there are none it says what the plain rebuy and add-on cost.
class RebuyTypesCard final : public QFrame {
    Q_OBJECT

public:
    explicit RebuyTypesCard(const AppContext& context, QWidget* parent = nullptr);
    ~RebuyTypesCard() override;

    struct Row {
        QString typeId;
        QLineEdit* name = nullptr;
        QLineEdit* price = nullptr;
        QLineEdit* chips = nullptr;
        // Under the price and the chips: why the field refused a number (negative, beyond the largest).
        FieldRefusal* priceRefusal = nullptr;
        FieldRefusal* chipsRefusal = nullptr;
        QWidget* priceCell = nullptr;
        QWidget* chipsCell = nullptr;
        LiveNumberField* livePrice = nullptr;
        LiveNumberField* liveChips = nullptr;
        Button* kind = nullptr;
        Button* remove = nullptr;
    };

    Button* addButton() const { return m_addButton; }
    QLabel* emptyText() const { return m_emptyText; }
    const std::vector<Row>& rows() const { return m_rows; }

    void refresh();

private:
    void rebuildRows();
    void updateType(const QString& typeId, const std::function<void(RebuyType&)>& change);
    // The price or chips a type holds; 0 once it is gone.
    double storedNumber(const QString& typeId, bool price) const;
    void removeType(const QString& typeId);

    const AppContext& m_context;
    Button* m_addButton = nullptr;
    QLabel* m_emptyText = nullptr;
    QWidget* m_table = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<Row> m_rows;
};
