#pragma once
// The observation text of the selected documents before they are transmitted: additional remarks of an
// incoming note, body remarks of an outgoing note, general remarks of a transport document. The memo edits
// the console's observation row; saving writes the text into every selected document of that kind in one
// transaction.
#include "framework/detail_grid5.h"

class IImplementsEdoc;
namespace db {
class Database;
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBMemo;
}

class TF_eDocObservacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocObservacao(QWidget* owner = nullptr);
    ~TF_eDocObservacao() override;

    ui::DBMemo* DBMemo1 = nullptr;

    void prc_set_situacaoDocumento(const QString& p_situacao) { _situacao = p_situacao; }
    void prc_set_tipoObservacao(const QString& p_tipoObservacao) { _tipoObservacao = p_tipoObservacao; }
    void prc_set_database(db::Database* p_database) { _database = p_database; }
    void prc_set_dsObservacoes(db::DataSource* p_dataSource);
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { _telaEdoc = p_telaEdoc; }

    void FormShow() override;
    void B_GravaClick() override;
    void gravaObservacoes();

private:
    void grava(db::Query& Q_Notas, const QString& campoId, const QString& sql, const QString& pergunta);
    QString _situacao;
    QString _tipoObservacao;
    db::Database* _database = nullptr;
    IImplementsEdoc* _telaEdoc = nullptr;
    db::DataSource* _dataSource = nullptr;
};

extern TF_eDocObservacao* F_eDocObservacao;
