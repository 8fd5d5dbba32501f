#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/core/records/TournamentConfig.h"

class Button;
class QGridLayout;
class QLabel;
class QLineEdit;

// The second card of the setup page: the named kinds of rebuy and add-on with their own price and chips.
// While there are none it says what the plain rebuy and add-on cost.
class RebuyTypesCard final : public QFrame {
    Q_OBJECT

public:
    explicit RebuyTypesCard(const AppContext& context, QWidget* parent = nullptr);

    struct Row {
        QString typeId;
        QLineEdit* name = nullptr;
        QLineEdit* price = nullptr;
        QLineEdit* chips = nullptr;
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
    void removeType(const QString& typeId);

    const AppContext& m_context;
    Button* m_addButton = nullptr;
    QLabel* m_emptyText = nullptr;
    QWidget* m_table = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<Row> m_rows;
};
