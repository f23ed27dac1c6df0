#include "cattle/weighing/reclassificacao_pesagens.h"

#include <QCoreApplication>
#include <QLayout>
#include <QVBoxLayout>

#include "cattle/weighing/consulta_gravavel.h"
#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"

namespace {

db::Database& banco() { return *db::defaultDatabase(); }
db::Connection& base() { return banco().connection(); }

struct ParametrosMortos {
    int informar = 0, bandaB = 0;
    QVariant tipMortos, tipSequestro;
};

ParametrosMortos parametros(double empresa) {
    ParametrosMortos p;
    const db::ResultSet rs = base().select(
        "SELECT NVL(INFORMAR_ANIMAIS_MORTOS, 0), NVL(UTILIZA_DESCLASSIFICACAO_BANDA, 0), TIPIFICACAO_MORTOS, TIPIFICACAO_SEQUESTRO "
        "FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    if (rs.rows.isEmpty()) return p;
    p.informar = rs.rows[0][0].toInt();
    p.bandaB = rs.rows[0][1].toInt();
    p.tipMortos = rs.rows[0][2];
    p.tipSequestro = rs.rows[0][3];
    return p;
}

// The package block of a lot: each routine with the lot and the company, in order, and a commit when asked.
void blocoPacotes(const QStringList& rotinas, double lote, double empresa, bool commit) {
    QString bloco = "BEGIN\n";
    for (const QString& r : rotinas)
        bloco += "  korva_pec." + r + "(p_id_lote_abate => :p_id_lote_abate, p_codigo_empresa => :p_codigo_empresa);\n";
    if (commit) bloco += "  COMMIT;\n";
    bloco += "END;";
    base().execute(bloco, {{"p_id_lote_abate", lote}, {"p_codigo_empresa", empresa}});
}

const QString kPesagens = R"(
SELECT NVL(R.SEQUENCIA_ABATE, (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE
         AND X.ID_CARCACA_PESAGEM <= C.ID_CARCACA_PESAGEM)) SEQ,
  C.ID_CARCACA_PESAGEM, C.ID_ESPECIE_GADO ESPECIE_A, E.ID_ESPECIE_GADO || '-' || E.DESCRICAO DESCRICAO_ESPECIE,
  C.ID_TIPIFICACAO_GADO TIPIFICACAO_A, C.ID_QUALIDADE_CARCACA QUALIDADE_A, C.PESO1 PESO_A,
  C.ID_TIPIFICACAO_GADO_B TIPIFICACAO_B, C.ID_QUALIDADE_CARCACA_B QUALIDADE_B, C.PESO2 PESO_B,
  NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_TOTAL, C.ID_CLASSIFICACAO_PESAGEM CLASSIFICACAO, C.ID_LOTE_ABATE,
  (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE) "Pesadas",
  (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE
     AND X.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_MORTOS) QUANTIDADE_MORTOS_VIAGEM,
  (SELECT NVL(SUM(NVL(X.PESO1, 0) + NVL(X.PESO2, 0)), 0) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE
     AND X.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_MORTOS) PESO_MORTOS_VIAGEM,
  (SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE
     AND X.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_SEQUESTRO) QUANTIDADE_MORTOS_SEQUESTRO,
  (SELECT NVL(SUM(NVL(X.PESO1, 0) + NVL(X.PESO2, 0)), 0) FROM KORVA_PEC.CARCACA_PESAGEM X WHERE X.ID_LOTE_ABATE = C.ID_LOTE_ABATE
     AND X.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_SEQUESTRO) PESO_MORTOS_SEQUESTRO,
  (SELECT NVL(SUM(NVL(LC.QUANTIDADE_MORTO, 0)), 0) FROM KORVA_PEC.LOTE_ABATE_CURRAL LC WHERE LC.ID_LOTE_ABATE = C.ID_LOTE_ABATE) QUANTIDADE_MORTO,
  O.CODIGO_EMPRESA, L.DATA_ENCERRAMENTO, L.ID_ORDEM_COMPRA_GADO
FROM KORVA_PEC.CARCACA_PESAGEM C
JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO
JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA
JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
LEFT JOIN KORVA_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA
LEFT JOIN KORVA_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
ORDER BY 1, C.ID_CARCACA_PESAGEM)";

}  // namespace

TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(QWidget* owner, const LotePesagem& l)
    : TF_Single_Form5(owner, "F_ReclassificacaoPesagens"), lote(l) {
    setCaption("Reclassificação Pesagens");
    B_Confirma = ToolBar1->adicionaBotao("B_Confirma", "&Confirmar Alterações", "Grava as reclassificações");
    btnEncerrarLote = ToolBar1->adicionaBotao("btnEncerrarLote", "&Encerrar Lote", "Encerra a pesagem do lote");
    Q_Pesagens = std::make_unique<db::Query>(db::defaultDatabase());
    Q_Pesagens->objectName = "Q_Pesagens";
    Q_Pesagens->setSql(kPesagens);
    Q_Pesagens->cachedUpdates = true;  // the corrections stay in the grid until confirmed
    Q_Pesagens->beforeInsert = [](db::Query&) { ui::silentAbort(); };
    Q_Pesagens->beforeDelete = [](db::Query&) { ui::silentAbort(); };
    Q_Pesagens->afterOpen = [this](db::Query&) { Q_PesagensAfterOpen(); };
    DS_Pesagens = std::make_unique<db::DataSource>(Q_Pesagens.get());
    auto* corpo = new QWidget(this);
    auto* col = new QVBoxLayout(corpo);
    lblAguarde = new ui::Label(corpo, "lblAguarde", "... Aguarde atualizando registros para precificação do lote");
    lblAguarde->setVisible(false);
    col->addWidget(lblAguarde);
    cxGridPesagens = new ui::DBGrid(corpo, "cxGridPesagens");
    cxGridPesagens->addColumn("SEQ", "Seq.", 40);
    cxGridPesagens->addColumn("ESPECIE_A", "Espécie", 80);
    cxGridPesagens->addColumn("TIPIFICACAO_A", "Tipificação", 120);
    cxGridPesagens->addColumn("QUALIDADE_A", "Qualidade", 80);
    cxGridPesagens->addColumn("PESO_A", "Peso Banda A", 90);
    cxGridPesagens->addColumn("TIPIFICACAO_B", "Tipificação", 120);
    cxGridPesagens->addColumn("QUALIDADE_B", "Qualidade", 80);
    cxGridPesagens->addColumn("PESO_B", "Peso Banda B", 90);
    cxGridPesagens->addColumn("PESO_TOTAL", "Peso Total", 80);
    cxGridPesagens->addColumn("CLASSIFICACAO", "Classificação Pesagem", 150);
    for (int c : {0, 4, 7, 8, 9}) cxGridPesagens->setColumnReadOnly(c, true);
    cxGridPesagens->setDataSource(DS_Pesagens.get());
    col->addWidget(cxGridPesagens, 1);
    if (layout()) layout()->addWidget(corpo);
    // Wide enough for every column of the weighings, both halves shown.
    resize(980, 520);
    B_Confirma->onClick = [this](QObject*) { B_ConfirmaClick(); };
    btnEncerrarLote->onClick = [this](QObject*) { btnEncerrarLoteClick(); };
    onCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };
    finishCreate();
}

TF_ReclassificacaoPesagens::~TF_ReclassificacaoPesagens() = default;

void TF_ReclassificacaoPesagens::FormShow() {
    TF_Single_Form5::FormShow();
    ConfiguraColunasBandaB();
    AbrePesagens();
}

void TF_ReclassificacaoPesagens::ConfiguraColunasBandaB() {
    bandaB = parametros(lote.empresa).bandaB == 1;
    cxGridPesagens->setColumnVisible(5, bandaB);
    cxGridPesagens->setColumnVisible(6, bandaB);
}

void TF_ReclassificacaoPesagens::AbrePesagens() {
    // The lookup lists, by id: active species and typifications, every quality, the company's active classes.
    // Active is ATIVO = 1 here as on confirming, so no choice offered is refused there as "não localizada".
    auto lista = [this](int coluna, const QString& sql) {
        ui::GridColumn& c = cxGridPesagens->column(coluna);
        c.pickItems.clear();
        c.pickValues.clear();
        for (const auto& r : base().select(sql, {{"E", lote.empresa}}).rows) {
            c.pickValues << QString::number(qint64(r[0].toDouble()));
            c.pickItems << r[1].toString();
        }
    };
    const QString tipificacoes = "SELECT ID_TIPIFICACAO_GADO, DESCRICAO FROM KORVA_PEC.TIPIFICACAO_GADO WHERE ATIVO = 1 "
                                 "ORDER BY ID_TIPIFICACAO_GADO";
    const QString qualidades = "SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM KORVA_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA";
    lista(1, "SELECT ID_ESPECIE_GADO, DESCRICAO FROM KORVA_PEC.ESPECIE_GADO WHERE ATIVO = 1 ORDER BY ID_ESPECIE_GADO");
    lista(2, tipificacoes);
    lista(3, qualidades);
    lista(5, tipificacoes);
    lista(6, qualidades);
    lista(9, "SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = :E "
             "AND ATIVO = 1 ORDER BY ID_CLASSIFICACAO_PESAGEM");
    cxGridPesagens->applyColumns();
    Q_Pesagens->close();
    Q_Pesagens->paramByName("ID_LOTE_ABATE").setAsFloat(lote.idLote);
    Q_Pesagens->open();
    // A required lookup refuses an empty choice with its own message.
    const std::pair<const char*, const char*> obrigatorios[] = {
        {"ESPECIE_A", "Espécie é um campo obrigatório. Por favor, verifique!"},
        {"TIPIFICACAO_A", "Tipificação é um campo obrigatório. Por favor, verifique!"},
        {"QUALIDADE_A", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"TIPIFICACAO_B", "Tipificação é campo obrigatório. Por favor, verifique!"},
        {"QUALIDADE_B", "Qualidade é um campo obrigatório. Por favor, verifique!"},
        {"CLASSIFICACAO", "Classificação da Pesagem é um campo obrigatório. Por favor, verifique!"}};
    for (const auto& [campo, mensagem] : obrigatorios) {
        const bool soB = QString(campo).endsWith("_B");
        Q_Pesagens->fieldByName(campo).onValidate = [this, soB, mensagem = QString(mensagem)](db::Field& f) {
            if (soB && !bandaB) return;
            if (f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0) throw std::runtime_error(mensagem.toStdString());
        };
    }
    for (const char* campo : {"PESO_A", "PESO_B", "PESO_TOTAL"}) Q_Pesagens->fieldByName(campo).setDisplayFormat("##,###,##0.00");
}

void TF_ReclassificacaoPesagens::Q_PesagensAfterOpen() {
    const QVariant fechado = base().scalar("SELECT DATA_ENCERRAMENTO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                           {{"L", lote.idLote}});
    btnEncerrarLote->setEnabled(fechado.isNull());
}

double TF_ReclassificacaoPesagens::empresaDaGrade() {
    if (Q_Pesagens->isEmpty()) return lote.empresa;
    Q_Pesagens->last();
    return Q_Pesagens->fieldByName("CODIGO_EMPRESA").asFloat();
}

void TF_ReclassificacaoPesagens::FormCloseQuery(bool& canClose) {
    if (Q_Pesagens->state() == db::DataSetState::Edit &&
        ui::ask("As alterações realizadas não serão salvas. Deseja realmente sair?") != ui::mrYes)
        canClose = false;
}

void TF_ReclassificacaoPesagens::B_ConfirmaClick() { ConfirmaReclassificacao(); }

void TF_ReclassificacaoPesagens::ConfirmaReclassificacao() {
    db::Query& q = *Q_Pesagens;
    if (q.state() != db::DataSetState::Browse) q.post();
    db::Database& b = banco();
    struct Fim {
        TF_ReclassificacaoPesagens* j;
        ~Fim() {
            j->lblAguarde->setVisible(false);
            j->AbrePesagens();
        }
    } fim{this};
    if (!b.inTransaction()) b.startTransaction();
    try {
        double empresa = lote.empresa;
        for (q.first(); !q.eof(); q.next()) {
            empresa = q.fieldByName("CODIGO_EMPRESA").asFloat();
            const QVariant classe = base().scalar(
                "SELECT MIN(ID_CLASSIFICACAO_PESAGEM) FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = :E "
                "AND ID_ESPECIE_GADO = :ESP AND ATIVO = 1 AND :PESO BETWEEN PESO_INICIAL AND PESO_FINAL",
                {{"E", empresa}, {"ESP", q.fieldByName("ESPECIE_A").value()}, {"PESO", q.fieldByName("PESO_TOTAL").asFloat()}});
            if (classe.isNull())
                throw std::runtime_error(("Atenção! Classificação Pesagem não localizada! Espécie: " +
                                          q.fieldByName("DESCRICAO_ESPECIE").asString() + " Peso: " +
                                          db::floatToStr(q.fieldByName("PESO_TOTAL").asFloat()) + " Empresa: " +
                                          db::numberText(empresa))
                                             .toStdString());
            const QVariant tipB = bandaB ? q.fieldByName("TIPIFICACAO_B").value() : QVariant();
            const QVariant quaB = bandaB ? q.fieldByName("QUALIDADE_B").value() : QVariant();
            db::Params valores;
            valores.add("CLASSE", classe);
            valores.add("QA", q.fieldByName("QUALIDADE_A").value());
            valores.add("TA", q.fieldByName("TIPIFICACAO_A").value());
            valores.add("ESP", q.fieldByName("ESPECIE_A").value());
            valores.add("TB", tipB);
            valores.add("QB", quaB);
            valores.add("ID", q.fieldByName("ID_CARCACA_PESAGEM").value());
            auto replicado = [&](const QString& sql) {
                base().execute("BEGIN korva.pkg_rpl.enable_replication_mode; END;");
                try {
                    db::Params p = valores;
                    base().execute(sql, &p);
                } catch (...) {
                    base().execute("BEGIN korva.pkg_rpl.disable_replication_mode; END;");
                    throw;
                }
                base().execute("BEGIN korva.pkg_rpl.disable_replication_mode; END;");
            };
            replicado("UPDATE KORVA_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :CLASSE, ID_QUALIDADE_CARCACA = :QA, "
                      "ID_TIPIFICACAO_GADO = :TA, ID_ESPECIE_GADO = :ESP, ID_TIPIFICACAO_GADO_B = :TB, "
                      "ID_QUALIDADE_CARCACA_B = :QB, MODIFICADO = 1 WHERE ID_CARCACA_PESAGEM = :ID");
            replicado("UPDATE KORVA_PEC.REGISTRO_ABATE SET ID_ESPECIE = :ESP, ID_QUALIDADE = :QA, ID_QUALIDADE_B = :QB, "
                      "ID_TIPIFICACAO = :TA, ID_TIPIFICACAO_B = :TB WHERE ID_CARCACA_PESAGEM = :ID");
        }
        lblAguarde->setVisible(true);
        QCoreApplication::processEvents();
        blocoPacotes({"pkg_carcaca_pesagem.atualiza_bonus_tipificacao", "pkg_lote_abate.liberar_pesagem",
                      "pkg_lote_abate.encerrar_pesagem"},
                     lote.idLote, empresa, false);
        if (b.inTransaction()) b.commit();
    } catch (...) {
        if (b.inTransaction()) b.rollback();
        q.cancelUpdates();
        throw;
    }
    q.cancelUpdates();
    lblAguarde->setVisible(false);
    ui::showMessage("Carcaças Abatidas atualizadas com Sucesso!", ui::MessageKind::Information);
}

void TF_ReclassificacaoPesagens::btnEncerrarLoteClick() {
    if (ui::ask("Deseja Encerrar o Lote?") != ui::mrYes) return;
    const QVariant fechado = base().scalar("SELECT DATA_ENCERRAMENTO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                           {{"L", lote.idLote}});
    if (!fechado.isNull()) {
        ui::showMessage("Atenção!\nEste Lote já foi encerrado.", ui::MessageKind::Warning, "Atenção");
        return;
    }
    const double empresa = empresaDaGrade();
    if (parametros(empresa).informar == 1) {
        TF_LoteAbateQuantidadeMortos dialogo(this);
        std::unique_ptr<db::Query> registro = TF_LoteAbateQuantidadeMortos::registroLote(lote.idLote);
        db::Query& r = *registro;
        r.edit();
        db::Query& g = *Q_Pesagens;
        const bool vazio = g.isEmpty();
        if (!vazio) g.first();
        auto v = [&](const char* campo) { return vazio ? 0.0 : g.fieldByName(campo).asFloat(); };
        r.fieldByName("QTDE_MORTOS_VIAGEM").setAsFloat(v("QUANTIDADE_MORTO"));
        r.fieldByName("QTDE_MORTOS_SEQUESTRO").setAsFloat(v("QUANTIDADE_MORTOS_SEQUESTRO"));
        r.fieldByName("TOTAL_MORTOS").setAsFloat(v("QUANTIDADE_MORTO") + v("QUANTIDADE_MORTOS_SEQUESTRO"));
        r.fieldByName("PESO_MORTOS_VIAGEM").setAsFloat(v("PESO_MORTOS_VIAGEM"));
        r.fieldByName("PESO_MORTOS_SEQUESTRO").setAsFloat(v("PESO_MORTOS_SEQUESTRO"));
        r.fieldByName("PESO_TOTAL_MORTOS").setAsFloat(v("PESO_MORTOS_VIAGEM") + v("PESO_MORTOS_SEQUESTRO"));
        r.fieldByName("CODIGO_EMPRESA").setAsFloat(empresa);
        // Weighings of the lot as the closing counts them (every weighing, also those outside the grid).
        r.fieldByName("QTDE_PESADAS").setAsFloat(
            base().scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", lote.idLote}}).toDouble());
        dialogo.AlteraRegistro(r);
        if (!dialogo.vConfirmado) return;
    }
    blocoPacotes({"pkg_carcaca_pesagem.atualiza_bonus_tipificacao", "pkg_lote_abate.encerrar_pesagem"}, lote.idLote, empresa, true);
    closeForm();
}

// --- Dead animals of the lot ----------------------------------------------------------------------------

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(QWidget* owner)
    : TF_DetailGrid5(owner, "F_LoteAbateQuantidadeMortos") {
    setCaption("Quantidade Animais Mortos Lote");
    auto* l1 = ui::addRow(Corpo);
    DBEdit10 = ui::labelled(l1, "Mortos Viagem", new ui::DBEdit(this, "DBEdit10"));
    DBEditPesoViagem = ui::labelled(l1, "Peso", new ui::DBEdit(this, "DBEditPesoViagem"));
    auto* l2 = ui::addRow(Corpo);
    DBEdit9 = ui::labelled(l2, "Mortos Sequestro", new ui::DBEdit(this, "DBEdit9"));
    DBEditPesoSequestro = ui::labelled(l2, "Peso", new ui::DBEdit(this, "DBEditPesoSequestro"));
    auto* l3 = ui::addRow(Corpo);
    DBEditTotal = ui::labelled(l3, "Total Mortos", new ui::DBEdit(this, "DBEditTotal"));
    DBEditPesoTotal = ui::labelled(l3, "Peso Total", new ui::DBEdit(this, "DBEditPesoTotal"));
    B_Novo->setVisible(false);
    DBEdit9->onExit = [this](QObject*) { DBEdit9Exit(); };
    DBEdit10->onExit = [this](QObject*) { DBEdit9Exit(); };
    finishCreate();
}

TF_LoteAbateQuantidadeMortos::~TF_LoteAbateQuantidadeMortos() = default;

std::unique_ptr<db::Query> TF_LoteAbateQuantidadeMortos::registroLote(double idLote) {
    auto q = std::make_unique<ConsultaGravavel>();
    q->objectName = "MainTable";
    q->setSql("SELECT ID_LOTE_ABATE, NVL(QTDE_MORTOS_VIAGEM, 0) QTDE_MORTOS_VIAGEM, NVL(QTDE_MORTOS_SEQUESTRO, 0) "
              "QTDE_MORTOS_SEQUESTRO, NVL(QTDE_MORTOS_VIAGEM, 0) + NVL(QTDE_MORTOS_SEQUESTRO, 0) TOTAL_MORTOS, "
              "0.0 PESO_MORTOS_VIAGEM, 0.0 PESO_MORTOS_SEQUESTRO, 0.0 PESO_TOTAL_MORTOS, 0 CODIGO_EMPRESA, 0 QTDE_PESADAS "
              "FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE");
    q->atualizacao().modifySQL.setText("UPDATE KORVA_PEC.LOTE_ABATE SET QTDE_MORTOS_VIAGEM = :QTDE_MORTOS_VIAGEM, "
                                       "QTDE_MORTOS_SEQUESTRO = :QTDE_MORTOS_SEQUESTRO WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");
    q->cachedUpdates = true;
    q->paramByName("ID_LOTE_ABATE").setAsFloat(idLote);
    q->open();
    return q;
}

void TF_LoteAbateQuantidadeMortos::FormShow() {
    TF_DetailGrid5::FormShow();
    vConfirmado = false;
    if (!DS_Lote) {
        DS_Lote = std::make_unique<db::DataSource>(MainTable);
        DBEdit10->bind(DS_Lote.get(), "QTDE_MORTOS_VIAGEM");
        DBEdit9->bind(DS_Lote.get(), "QTDE_MORTOS_SEQUESTRO");
        DBEditTotal->bind(DS_Lote.get(), "TOTAL_MORTOS");
        DBEditPesoViagem->bind(DS_Lote.get(), "PESO_MORTOS_VIAGEM");
        DBEditPesoSequestro->bind(DS_Lote.get(), "PESO_MORTOS_SEQUESTRO");
        DBEditPesoTotal->bind(DS_Lote.get(), "PESO_TOTAL_MORTOS");
        MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    }
    DBEdit10->setReadOnly(true);
    DBEdit9->setFocus();
}

void TF_LoteAbateQuantidadeMortos::DBEdit9Exit() {
    db::Query& q = *MainTable;
    if (q.state() == db::DataSetState::Browse) q.edit();
    q.fieldByName("TOTAL_MORTOS").setAsFloat(q.fieldByName("QTDE_MORTOS_VIAGEM").asFloat() +
                                             q.fieldByName("QTDE_MORTOS_SEQUESTRO").asFloat());
}

void TF_LoteAbateQuantidadeMortos::MainTableBeforePost(db::Query& q) {
    vConfirmado = true;
    auto recusa = [this](const QString& texto) {
        vConfirmado = false;
        ui::showMessage(texto, ui::MessageKind::Warning);
        ui::silentAbort();
    };
    const db::ResultSet rs = base().select(
        "SELECT NVL(P.TIPIFICACAO_MORTOS, 0), NVL(P.TIPIFICACAO_SEQUESTRO, 0), "
        "(SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :L AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS), "
        "(SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :L AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO), "
        "(SELECT NVL(SUM(NVL(LC.QUANTIDADE, 0) + NVL(LC.QUANTIDADE_MORTO, 0)), 0) FROM KORVA_PEC.LOTE_ABATE_CURRAL LC "
        " WHERE LC.ID_LOTE_ABATE = :L) FROM KORVA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E",
        {{"L", q.fieldByName("ID_LOTE_ABATE").value()}, {"E", q.fieldByName("CODIGO_EMPRESA").value()}});
    const auto r = rs.rows.isEmpty() ? QVector<QVariant>(5, 0) : rs.rows[0];
    if (r[0].toDouble() == 0)
        recusa("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra Gado! Verifique!");
    if (r[1].toDouble() == 0)
        recusa("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de Compra Gado! Verifique!");
    if (q.fieldByName("QTDE_MORTOS_SEQUESTRO").asFloat() != r[3].toDouble())
        recusa("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas para este Lote! "
               "Verifique!");
    if (q.fieldByName("QTDE_MORTOS_VIAGEM").asFloat() != r[2].toDouble())
        recusa("\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para este Lote! "
               "Verifique!");
    const double pesadas = q.fieldByName("QTDE_PESADAS").asFloat(), recebidas = r[4].toDouble();
    if (pesadas > recebidas)
        recusa("\"Operação não permitida! Quantidade de animais Pesadas(" + db::floatToStr(pesadas) +
               ") ultrapassou a quantidade Recebida(" + db::floatToStr(recebidas) + ")!");
}

void TF_LoteAbateQuantidadeMortos::B_GravaClick() {
    if (QWidget* w = focusWidget()) {
        if (ui::Control* c = ui::Control::of(w)) c->doExit();
    }
    Grava();
    setModalResult(ui::mrOk);
}

// --- Consult of the reclassified carcasses --------------------------------------------------------------

TF_ConsultaCarcacas::TF_ConsultaCarcacas(QWidget* owner, double ordem)
    : TF_Single_Form5(owner, "F_ConsultaCarcacas"), idOrdem(ordem) {
    setCaption("Consulta Classificação das Carcaças");
    Q_Carcacas = std::make_unique<db::Query>(db::defaultDatabase());
    Q_Carcacas->objectName = "Q_Carcacas";
    Q_Carcacas->setSql(
        "SELECT E.DESCRICAO \"Espécie\", C.CARCACA1 \"Número Carcaça1\", C.CARCACA2 \"Número Carcaça2\", C.PESO1 \"Peso\", "
        "C.PESO2 \"Peso2\", NVL(C.PESO1, 0) + NVL(C.PESO2, 0) \"Total\", T.DESCRICAO \"Tipificacao\", Q.DESCRICAO \"Qualidade\", "
        "CP.DESCRICAO \"Classificação\" FROM KORVA_PEC.CARCACA_PESAGEM C JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
        "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
        "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
        "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
        "WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND C.MODIFICADO = 1 ORDER BY C.ID_CARCACA_PESAGEM");
    DS_Carcacas = std::make_unique<db::DataSource>(Q_Carcacas.get());
    cxGridCarcacas = new ui::DBGrid(this, "cxGridCarcacas");
    cxGridCarcacas->setReadOnly(true);
    cxGridCarcacas->setDataSource(DS_Carcacas.get());
    if (layout()) layout()->addWidget(cxGridCarcacas);
    finishCreate();
}

TF_ConsultaCarcacas::~TF_ConsultaCarcacas() = default;

void TF_ConsultaCarcacas::FormShow() {
    TF_Single_Form5::FormShow();
    Q_Carcacas->close();
    Q_Carcacas->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem);
    Q_Carcacas->open();
    Q_Carcacas->fieldByName("Número Carcaça1").setDisplayFormat("0000");
    Q_Carcacas->fieldByName("Número Carcaça2").setDisplayFormat("0000");
    for (const char* c : {"Peso", "Peso2", "Total"}) Q_Carcacas->fieldByName(c).setDisplayFormat("##,###,##0.0");
    // Room for the carcass numbers' titles.
    for (const char* c : {"Número Carcaça1", "Número Carcaça2"})
        if (const int i = cxGridCarcacas->columnOfField(QString::fromUtf8(c));
            i >= 0 && cxGridCarcacas->column(i).width < 120)
            cxGridCarcacas->setColumnWidth(i, 120);
}
