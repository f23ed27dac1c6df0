#include "cattle/weighing/tabela_desconto.h"

#include <QLayout>
#include <QVBoxLayout>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/weighing/consulta_gravavel.h"
#include "framework/korva.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& base() { return db::defaultDatabase()->connection(); }

QString descricaoEmpresa(double empresa) {
    return base()
        .scalar("SELECT TO_CHAR(CODIGO_EMPRESA, '09') || ' - ' || RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                {{"E", empresa}})
        .toString();
}

const QString kSqlEspecies = "SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.ESPECIE_GADO ORDER BY DESCRICAO";
const QString kSqlTipificacoes =
    "SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.TIPIFICACAO_GADO ORDER BY DESCRICAO";
const QString kSqlQualidades =
    "SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.QUALIDADE_CARCACA ORDER BY DESCRICAO";

// Classes of the company and the species (species 0 and `todas`: every species).
QString sqlClasses(double empresa, double especie, bool todas) {
    QString sql = "SELECT ID_CLASSIFICACAO_PESAGEM \"Código\", DESCRICAO \"Descrição\", PESO_INICIAL \"Peso Inicial\", "
                  "PESO_FINAL \"Peso Final\" FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = " +
                  QString::number(qint64(empresa));
    if (!(todas && especie == 0)) sql += " AND ID_ESPECIE_GADO = " + QString::number(qint64(especie));
    return sql + " ORDER BY DESCRICAO";
}

QString descricao(const char* tabela, const char* chave, double id) {
    return BuscaValor(tabela, "DESCRICAO", chave, "", id).toString();
}

}  // namespace

// --- Copy of the company table -----------------------------------------------------------------------------

TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner, double ordem, double emp)
    : TF_Single_Form5(owner, "F_OrdemCompraDetalheInsereTabelaDesconto") {
    setCaption("Ordem Compra Inserir Tabela Desconto");
    idOrdem = ordem;
    empresa = emp;
    if ((ordem < 0 || emp < 0) && F_OrdemCompraDetalhe) {
        idOrdem = F_OrdemCompraDetalhe->idOrdem();
        empresa = F_OrdemCompraDetalhe->ordem().fieldByName("EMPRESA").asFloat();
    }
    btnConfirma = ToolBar1->adicionaBotao("btnConfirma", "&Confirma", "Copia as linhas da tabela de desconto");
    auto* corpo = new QWidget(this);
    auto* col = new QVBoxLayout(corpo);
    lblEmpresa = ui::labelled(ui::addRow(col), "Empresa", new ui::Label(corpo, "lblEmpresa"));
    auto filtro = [&](const char* rotulo, const char* nome, const char* botao, const char* rotuloNome, ui::NumericEdit*& edit,
                      ui::SpeedButton*& b, ui::Label*& l) {
        auto* linha = ui::addRow(col);
        edit = ui::labelled(linha, rotulo, new ui::NumericEdit(corpo, nome));
        edit->decimalPlaces = 0;
        edit->setDisplayFormat("0");
        b = new ui::SpeedButton(corpo, botao, "...");
        linha->addWidget(b);
        l = new ui::Label(corpo, rotuloNome);
        linha->addWidget(l, 1);
    };
    filtro("Espécie", "nedtEspecie", "btnEspecie", "lblEspecie", nedtEspecie, btnEspecie, lblEspecie);
    filtro("Classificação", "nedtClassificacao", "btnClassificacao", "lblClassificacao", nedtClassificacao, btnClassificacao,
           lblClassificacao);
    filtro("Tipificação", "nedtTipificacao", "btnTipificacao", "lblTipificacao", nedtTipificacao, btnTipificacao, lblTipificacao);
    filtro("Qualidade", "nedtQualidade", "btnQualidade", "lblQualidade", nedtQualidade, btnQualidade, lblQualidade);
    ProgressBar1 = new ui::ProgressBar(corpo, "ProgressBar1");
    col->addWidget(ProgressBar1);
    if (layout()) layout()->addWidget(corpo);

    btnConfirma->onClick = [this](QObject*) { btnConfirmaClick(); };
    nedtEspecie->onExit = [this](QObject*) { nedtEspecieExit(); };
    nedtClassificacao->onExit = [this](QObject*) { nedtClassificacaoExit(); };
    nedtTipificacao->onExit = [this](QObject*) { nedtTipificacaoExit(); };
    nedtQualidade->onExit = [this](QObject*) { nedtQualidadeExit(); };
    auto escolhe = [](ui::NumericEdit* e, const QString& sql, std::function<void()> saida) {
        const QVariant v = PesquisaPrimeiraColuna(sql);
        if (v.isNull()) return;
        e->setValue(v.toDouble());
        saida();
    };
    btnEspecie->onClick = [=, this](QObject*) { escolhe(nedtEspecie, kSqlEspecies, [this] { nedtEspecieExit(); }); };
    btnClassificacao->onClick = [this](QObject*) { btnClassificacaoClick(); };
    btnTipificacao->onClick = [=, this](QObject*) { escolhe(nedtTipificacao, kSqlTipificacoes, [this] { nedtTipificacaoExit(); }); };
    btnQualidade->onClick = [=, this](QObject*) { escolhe(nedtQualidade, kSqlQualidades, [this] { nedtQualidadeExit(); }); };
    for (ui::NumericEdit* e : {nedtEspecie, nedtClassificacao, nedtTipificacao, nedtQualidade}) {
        ui::SpeedButton* b = e == nedtEspecie ? btnEspecie : e == nedtClassificacao ? btnClassificacao
                                                         : e == nedtTipificacao      ? btnTipificacao
                                                                                     : btnQualidade;
        e->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) b->click();
        };
    }
    finishCreate();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow() {
    TF_Single_Form5::FormShow();
    nedtEspecie->setFocus();
    lblEmpresa->setCaption(descricaoEmpresa(empresa));
    ProgressBar1->setPosition(0);
}

namespace {
// "< Todas > " for 0 or less; otherwise the description (an unknown id leaves it empty and the focus there).
void rotuloFiltro(ui::NumericEdit* e, ui::Label* l, const QString& descricao) {
    if (e->value() <= 0) {
        l->setCaption("< Todas > ");
        return;
    }
    l->setCaption(descricao);
    if (descricao.isEmpty()) {
        e->setFocus();
        ui::silentAbort();
    }
}
}  // namespace

void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtEspecieExit() {
    rotuloFiltro(nedtEspecie, lblEspecie, descricao("KORVA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO", nedtEspecie->value()));
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtClassificacaoExit() {
    rotuloFiltro(nedtClassificacao, lblClassificacao,
                 descricao("KORVA_PEC.CLASSIFICACAO_PESAGEM", "ID_CLASSIFICACAO_PESAGEM", nedtClassificacao->value()));
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtTipificacaoExit() {
    rotuloFiltro(nedtTipificacao, lblTipificacao,
                 descricao("KORVA_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO", nedtTipificacao->value()));
}
void TF_OrdemCompraDetalheInsereTabelaDesconto::nedtQualidadeExit() {
    rotuloFiltro(nedtQualidade, lblQualidade,
                 descricao("KORVA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA", nedtQualidade->value()));
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick() {
    const QVariant v = PesquisaPrimeiraColuna(sqlClasses(empresa, nedtEspecie->value(), true));
    if (v.isNull()) return;
    nedtClassificacao->setValue(v.toDouble());
    nedtClassificacaoExit();
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick() {
    const db::ResultSet rs = base().select(
        "SELECT T.ID_TABELA_DESCONTO, T.PERCENTUAL_DESCONTO FROM KORVA_PEC.TABELA_DESCONTO T "
        "JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM "
        "WHERE T.CODIGO_EMPRESA = :EMPRESA "
        "AND C.ID_ESPECIE_GADO = DECODE(:ESPECIE, 0, C.ID_ESPECIE_GADO, :ESPECIE) "
        "AND T.ID_CLASSIFICACAO_PESAGEM = DECODE(:CLASSE, 0, T.ID_CLASSIFICACAO_PESAGEM, :CLASSE) "
        "AND NVL(T.ID_TIPIFICACAO_GADO, 0) = DECODE(:TIPIFICACAO, 0, NVL(T.ID_TIPIFICACAO_GADO, 0), :TIPIFICACAO) "
        "AND NVL(T.ID_QUALIDADE_CARCACA, 0) = DECODE(:QUALIDADE, 0, NVL(T.ID_QUALIDADE_CARCACA, 0), :QUALIDADE) "
        "AND T.ID_TABELA_DESCONTO NOT IN (SELECT X.ID_TABELA_DESCONTO FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO X "
        " WHERE X.ID_ORDEM_COMPRA_GADO = :ORDEM) "
        "ORDER BY T.CODIGO_EMPRESA, C.ID_ESPECIE_GADO, T.ID_CLASSIFICACAO_PESAGEM, T.ID_TIPIFICACAO_GADO, T.ID_QUALIDADE_CARCACA",
        {{"EMPRESA", empresa},
         {"ESPECIE", std::max(0.0, nedtEspecie->value())},
         {"CLASSE", std::max(0.0, nedtClassificacao->value())},
         {"TIPIFICACAO", std::max(0.0, nedtTipificacao->value())},
         {"QUALIDADE", std::max(0.0, nedtQualidade->value())},
         {"ORDEM", idOrdem}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Não existem registros a serem gerado(s).", ui::MessageKind::Warning);
        return;
    }
    const int n = int(rs.rows.size());
    if (ui::ask("Existem " + QString::number(n) + " registro(s) a ser(em) gerados. Deseja continuar?") != ui::mrYes) return;
    ProgressBar1->setRange(0, n);
    ProgressBar1->setPosition(0);
    for (const auto& r : rs.rows) {
        // Each row stands on its own: an interrupted copy keeps what it wrote.
        base().execute(
            "BEGIN INSERT INTO KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_ORDEM_COMPRA_TABELA_DESCONTO, ID_TABELA_DESCONTO, "
            "ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO, DATA_CRIACAO, USUARIO_CRIACAO) VALUES "
            "(KORVA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, :TABELA, :ORDEM, :PERCENTUAL, SYSDATE, USER); COMMIT; END;",
            {{"TABELA", r[0]}, {"ORDEM", idOrdem}, {"PERCENTUAL", r[1]}});
        ProgressBar1->stepIt();
    }
    closeForm();
}

// --- Row editor --------------------------------------------------------------------------------------------

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget* owner) : TF_DetailGrid5(owner, "F_TabelaDescontoDetalhe") {
    setCaption("Tabela Desconto Detalhe");
    auto campo = [&](QHBoxLayout* linha, const char* rotulo, const char* nome) {
        return ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
    };
    auto* l0 = ui::addRow(Corpo);
    edtEmpresa = campo(l0, "Empresa", "edtEmpresa");
    // A key field with its look-up button and description; the row, for further fields.
    auto chave = [&](const char* rotulo, const char* edit, const char* botao, const char* descricao, ui::DBEdit*& e,
                     ui::SpeedButton*& b, ui::DBEdit*& d) {
        auto* linha = ui::addRow(Corpo);
        e = campo(linha, rotulo, edit);
        b = new ui::SpeedButton(this, botao, "...");
        linha->addWidget(b);
        d = campo(linha, "", descricao);
        return linha;
    };
    chave("Espécie", "edtEspecie", "btnEspecie", "edtDescEspecie", edtEspecie, btnEspecie, edtDescEspecie);
    auto* l2 = chave("Classificação", "edtClassificacao", "btnClassificacao", "edtDescClassificacao", edtClassificacao,
                     btnClassificacao, edtDescClassificacao);
    edtPesoInicial = campo(l2, "Peso Inicial", "edtPesoInicial");
    edtPesoFinal = campo(l2, "Peso Final", "edtPesoFinal");
    chave("Tipificação", "edtTipificacao", "btnTipificacao", "edtDescTipificacao", edtTipificacao, btnTipificacao,
          edtDescTipificacao);
    chave("Qualidade", "edtQualidade", "btnQualidade", "edtDescQualidade", edtQualidade, btnQualidade, edtDescQualidade);
    edtPercentual = campo(ui::addRow(Corpo), "% Desconto", "edtPercentual");
    for (ui::DBEdit* e : {edtEmpresa, edtDescEspecie, edtDescClassificacao, edtDescTipificacao, edtDescQualidade, edtPesoInicial,
                          edtPesoFinal})
        e->setReadOnly(true);
    edtEspecie->onExit = [this](QObject*) { edtEspecieExit(); };
    edtClassificacao->onExit = [this](QObject*) { edtClassificacaoExit(); };
    edtTipificacao->onExit = [this](QObject*) { edtTipificacaoExit(); };
    edtQualidade->onExit = [this](QObject*) { edtQualidadeExit(); };
    auto escolhe = [this](ui::DBEdit* e, std::function<QString()> sql, std::function<void()> saida) {
        const QVariant v = PesquisaPrimeiraColuna(sql());
        if (v.isNull() || !MainTable) return;
        MainTable->fieldByName(e == edtEspecie ? "ID_ESPECIE_GADO" : e == edtClassificacao ? "ID_CLASSIFICACAO_PESAGEM"
                                                                  : e == edtTipificacao     ? "ID_TIPIFICACAO_GADO"
                                                                                            : "ID_QUALIDADE_CARCACA")
            .setValue(v);
        saida();
    };
    btnEspecie->onClick = [=, this](QObject*) { escolhe(edtEspecie, [] { return kSqlEspecies; }, [this] { edtEspecieExit(); }); };
    btnTipificacao->onClick = [=, this](QObject*) {
        escolhe(edtTipificacao, [] { return kSqlTipificacoes; }, [this] { edtTipificacaoExit(); });
    };
    btnQualidade->onClick = [=, this](QObject*) { escolhe(edtQualidade, [] { return kSqlQualidades; }, [this] { edtQualidadeExit(); }); };
    btnClassificacao->onClick = [=, this](QObject*) {
        if (!MainTable || MainTable->fieldByName("ID_ESPECIE_GADO").isNull()) {
            ui::showMessage("É necessário informar a Espécie Gado!", ui::MessageKind::Warning);
            edtEspecie->setFocus();
            return;
        }
        escolhe(edtClassificacao, [this] { return sqlClasses(vCodigoEmpresa, MainTable->fieldByName("ID_ESPECIE_GADO").asFloat(), false); },
                [this] { edtClassificacaoExit(); });
    };
    finishCreate();
}

TF_TabelaDescontoDetalhe::~TF_TabelaDescontoDetalhe() = default;

std::unique_ptr<db::Query> TF_TabelaDescontoDetalhe::listaOrdem(double idOrdem) {
    auto q = std::make_unique<ConsultaGravavel>();
    q->objectName = "Q_TabelaDesconto";
    q->setSql(
        "SELECT OT.ID_ORDEM_COMPRA_TABELA_DESCONTO ID_OC_TABELA_DESCONTO, OT.ID_ORDEM_COMPRA_GADO, OT.ID_TABELA_DESCONTO, "
        "T.CODIGO_EMPRESA, TO_CHAR(T.CODIGO_EMPRESA, '09') || ' - ' || EM.RAZAO_SOCIAL DESC_EMPRESA, T.ID_CLASSIFICACAO_PESAGEM, "
        "C.DESCRICAO DESC_CLASSIFICACAO_PESAGEM, C.PESO_INICIAL, C.PESO_FINAL, C.ID_ESPECIE_GADO, E.DESCRICAO DESC_ESPECIE_GADO, "
        "T.ID_TIPIFICACAO_GADO, TG.DESCRICAO DESC_TIPIFICACAO_GADO, T.ID_QUALIDADE_CARCACA, Q.DESCRICAO DESC_QUALIDADE_CARCACA, "
        "OT.PERCENTUAL_DESCONTO, OT.DATA_CRIACAO, OT.USUARIO_CRIACAO, OT.DATA_ALTERACAO, OT.USUARIO_ALTERACAO "
        "FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT JOIN KORVA_PEC.TABELA_DESCONTO T ON T.ID_TABELA_DESCONTO = OT.ID_TABELA_DESCONTO "
        "LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM "
        "LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
        "LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = T.ID_TIPIFICACAO_GADO "
        "LEFT JOIN KORVA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = T.ID_QUALIDADE_CARCACA "
        "WHERE OT.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY E.DESCRICAO, C.DESCRICAO, TG.DESCRICAO, Q.DESCRICAO");
    q->atualizacao().modifySQL.setText(
        "UPDATE KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO SET PERCENTUAL_DESCONTO = :PERCENTUAL_DESCONTO, "
        "DATA_ALTERACAO = SYSDATE, USUARIO_ALTERACAO = USER "
        "WHERE ID_ORDEM_COMPRA_TABELA_DESCONTO = :OLD_ID_OC_TABELA_DESCONTO");
    q->cachedUpdates = true;
    q->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem);
    q->open();
    return q;
}

void TF_TabelaDescontoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    if (!MainTable) return;
    if (!DS_Registro) {
        DS_Registro = std::make_unique<db::DataSource>(MainTable);
        const std::pair<ui::DBEdit*, const char*> ligacoes[] = {
            {edtEmpresa, "DESC_EMPRESA"},         {edtEspecie, "ID_ESPECIE_GADO"},
            {edtDescEspecie, "DESC_ESPECIE_GADO"}, {edtClassificacao, "ID_CLASSIFICACAO_PESAGEM"},
            {edtDescClassificacao, "DESC_CLASSIFICACAO_PESAGEM"}, {edtPesoInicial, "PESO_INICIAL"},
            {edtPesoFinal, "PESO_FINAL"},         {edtTipificacao, "ID_TIPIFICACAO_GADO"},
            {edtDescTipificacao, "DESC_TIPIFICACAO_GADO"}, {edtQualidade, "ID_QUALIDADE_CARCACA"},
            {edtDescQualidade, "DESC_QUALIDADE_CARCACA"}, {edtPercentual, "PERCENTUAL_DESCONTO"}};
        for (const auto& [e, f] : ligacoes) e->bind(DS_Registro.get(), f);
    }
    vCodigoEmpresa = MainTable->fieldByName("CODIGO_EMPRESA").asInteger();
    HabilitaChaves();
}

void TF_TabelaDescontoDetalhe::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    HabilitaChaves();
}

void TF_TabelaDescontoDetalhe::HabilitaChaves() {
    const bool inserindo = MainTable && MainTable->state() == db::DataSetState::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{edtEspecie, edtClassificacao, edtTipificacao, edtQualidade, btnEspecie,
                                                      btnClassificacao, btnTipificacao, btnQualidade})
        w->setEnabled(inserindo);
    (inserindo ? static_cast<QWidget*>(edtEspecie) : edtPercentual)->setFocus();
}

namespace {
// A key with a value: its description, or the key and description cleared and the focus kept there.
void chave(db::Query& q, ui::DBEdit* e, const char* campo, const char* campoDescricao, const QString& texto) {
    q.fieldByName(campoDescricao).setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
    if (!texto.isEmpty()) return;
    q.fieldByName(campo).clear();
    e->setFocus();
    ui::silentAbort();
}
}  // namespace

void TF_TabelaDescontoDetalhe::edtEspecieExit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("ID_ESPECIE_GADO").isNull()) return;
    chave(q, edtEspecie, "ID_ESPECIE_GADO", "DESC_ESPECIE_GADO",
          descricao("KORVA_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO", q.fieldByName("ID_ESPECIE_GADO").asFloat()));
}

void TF_TabelaDescontoDetalhe::edtTipificacaoExit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("ID_TIPIFICACAO_GADO").isNull()) return;
    chave(q, edtTipificacao, "ID_TIPIFICACAO_GADO", "DESC_TIPIFICACAO_GADO",
          descricao("KORVA_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO", q.fieldByName("ID_TIPIFICACAO_GADO").asFloat()));
}

void TF_TabelaDescontoDetalhe::edtQualidadeExit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("ID_QUALIDADE_CARCACA").isNull()) return;
    if (q.state() == db::DataSetState::Insert && q.fieldByName("ID_QUALIDADE_CARCACA").asFloat() == 0) {
        q.fieldByName("DESC_QUALIDADE_CARCACA").setAsString("< Todas >");
        return;
    }
    chave(q, edtQualidade, "ID_QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA",
          descricao("KORVA_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA", q.fieldByName("ID_QUALIDADE_CARCACA").asFloat()));
}

void TF_TabelaDescontoDetalhe::edtClassificacaoExit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("ID_CLASSIFICACAO_PESAGEM").isNull()) return;
    const db::ResultSet rs = base().select(
        "SELECT DESCRICAO, PESO_INICIAL, PESO_FINAL FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE ID_CLASSIFICACAO_PESAGEM = :C",
        {{"C", q.fieldByName("ID_CLASSIFICACAO_PESAGEM").value()}});
    if (rs.rows.isEmpty()) {
        for (const char* c : {"ID_CLASSIFICACAO_PESAGEM", "DESC_CLASSIFICACAO_PESAGEM", "PESO_INICIAL", "PESO_FINAL"})
            q.fieldByName(c).clear();
        edtClassificacao->setFocus();
        ui::silentAbort();
    }
    q.fieldByName("DESC_CLASSIFICACAO_PESAGEM").setValue(rs.rows[0][0]);
    q.fieldByName("PESO_INICIAL").setValue(rs.rows[0][1]);
    q.fieldByName("PESO_FINAL").setValue(rs.rows[0][2]);
}
