#include "notes/outgoing/historico_alteracao_nf_saida.h"

#include <QVBoxLayout>

#include "framework/entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"

TF_HistoricoAlteracaoNFSaida::TF_HistoricoAlteracaoNFSaida(QWidget* owner)
    : TF_Single_Form5(owner, "F_HistoricoAlteracaoNFSaida") {
    setCaption(QString::fromUtf8("Histórico de alterações Efetuadas..."));
    Q_Historico = new db::Query(db::defaultDatabase());
    Q_Historico->objectName = "Q_Historico";
    // An inline view, so that a column title can order it by any of its columns.
    Q_Historico->setSql(
        "SELECT * FROM (SELECT DATA, USUARIO, NOME_TABELA, SUBSTR(NOME_CAMPO, 1, 255) AS NOME_CAMPO,\n"
        "       SUBSTR(VALOR_ANTERIOR, 1, 255) AS VALOR_ANTERIOR, SUBSTR(VALOR_NOVO, 1, 255) AS VALOR_NOVO\n"
        "  FROM KORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) X\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY DATA, NOME_TABELA, NOME_CAMPO");
    Q_Historico->beforeOpen = [this](db::Query& q) { q.paramByName("SEQUENCIAL_NOTA_SAIDA").setAsFloat(FSequencialNota); };
    DS_Historico = new db::DataSource(Q_Historico);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    corpo->addWidget(DBGrid1, 1);
    DBGrid1->setDataSource(DS_Historico);
    const struct {
        const char *campo, *titulo;
    } colunas[] = {{"DATA", "Data"},        {"USUARIO", "Usuário"},          {"NOME_TABELA", "Tabela"},
                   {"NOME_CAMPO", "Campo"}, {"VALOR_ANTERIOR", "Valor Anterior"}, {"VALOR_NOVO", "Valor Novo"}};
    for (const auto& c : colunas) DBGrid1->addColumn(c.campo, QString::fromUtf8(c.titulo), 120);
    DBGrid1->setReadOnly(true);
    DBGrid1->onTitleClick = [this](ui::DBGrid&, int column) { OrdenaPelaColuna(*DBGrid1, column, false); };
    finishCreate();
}

TF_HistoricoAlteracaoNFSaida::~TF_HistoricoAlteracaoNFSaida() {
    runDestroy();
    delete DBGrid1;
    DBGrid1 = nullptr;
    Q_Historico->close();
    delete DS_Historico;
    delete Q_Historico;
}

void TF_HistoricoAlteracaoNFSaida::FormShow() {
    TF_Single_Form5::FormShow();
    Q_Historico->close();
    Q_Historico->open();
}
