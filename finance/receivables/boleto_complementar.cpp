#include "finance/receivables/boleto_complementar.h"

#include <QVBoxLayout>
#include <algorithm>

#include "edoc/control/edoc_impressao_boleto.h"
#include "finance/receivables/boleto_titulo_receber.h"
#include "finance/receivables/boleto_visualiza.h"
#include "finance/receivables/plug_boleto_campos.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "framework/form5.h"
#include "framework/pesquisa_global.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& con() { return db::defaultDatabase()->connection(); }

[[noreturn]] void avisa(const QString& texto, QWidget* foco) {
    ui::showMessage(texto, ui::MessageKind::Warning);
    if (foco) foco->setFocus();
    throw ui::Abort();
}

bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// A coded field's number as typed: 0 when empty or not a number.
double codigo(const ui::Edit* e) { return e->text().trimmed().toDouble(); }

// The global look-up on `sql`: the chosen column, invalid when nothing was chosen.
QVariant pesquisa(QWidget* dono, const QString& sql, int resultado, const std::function<void(db::Query&)>& parametros = {}) {
    TF_PesquisaGlobal dlg(dono);
    dlg.Query->setSql(sql);
    if (parametros) parametros(*dlg.Query);
    dlg.ResultField = resultado;
    dlg.WordSearch = true;
    return dlg.Open();
}

const char* const kGravar = "&Gravar";
const char* const kDesfazer = "&Desfazer";

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    TF_Titulo_Receber_Novo_Detalhe* editor)
    : TF_Consult_Form5(editor, "F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"), editor_(editor) {
    setCaption("Título a Receber Detalhe - Boleto Complementar");
    B_Localiza->setVisible(false);
    b_grafico->setVisible(false);
    B_Gravar = ToolBar1->adicionaBotao("B_Gravar", kGravar, "Gravar boleto complementar");
    // The body under the tool bar, its captions and fields apart.
    QVBoxLayout* col = corpo;
    col->setSpacing(6);
    // A coded field with its look-up button and description; F3 in the field presses the button when enabled.
    const auto codificado = [this, col](const QString& rotulo, const char* campo, const char* botao, const char* descricao,
                                        ui::Edit*& e, ui::SpeedButton*& b, ui::Label*& d) {
        QHBoxLayout* linha = ui::addRow(col);
        e = ui::labelledEdit(linha, this, campo, rotulo);
        b = new ui::SpeedButton(this, botao, "...");
        linha->addWidget(b);
        d = new ui::Label(this, descricao);
        linha->addWidget(d, 1);
        e->onKeyDown = [b = b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    };
    txtCliente = ui::labelled(ui::addRow(col), "Cliente", new ui::Label(this, "txtCliente"), 1);
    edtTitulo = ui::labelledEdit(ui::addRow(col), this, "edtTitulo", "Título");
    codificado("Conta Contábil", "edtContaContabil", "btnContaContabil", "txtDescricaoContaContabil", edtContaContabil,
               btnContaContabil, txtDescricaoContaContabil);
    codificado("Espécie Cobrança", "edtEspecieCobranca", "btnEspecieCobranca", "txtDescricaoEspecieCobranca",
               edtEspecieCobranca, btnEspecieCobranca, txtDescricaoEspecieCobranca);
    codificado("Banco", "edtBanco", "btnBanco", "txtDescricaoBanco", edtBanco, btnBanco, txtDescricaoBanco);
    codificado("Conta Corrente", "edtContaCorrente", "btnContaCorrente", "txtDescricaoContaCorrente", edtContaCorrente,
               btnContaCorrente, txtDescricaoContaCorrente);
    edtDataVencimento = ui::labelled(ui::addRow(col), "Data Vencimento", new ui::DateEdit(this, "edtDataVencimento"));
    QHBoxLayout* valor = ui::addRow(col);
    txtValor = ui::labelled(valor, "Valor", new ui::Label(this, "txtValor"));
    cxRadioGroupValor = new ui::RadioGroup(this, "cxRadioGroupValor");
    cxRadioGroupValor->setItems({"Aberto", "Atualizado"});
    valor->addWidget(cxRadioGroupValor, 1);
    col->addStretch();
    cxRadioGroupValor->onClick = [this](QObject*) { cxRadioGroupValorClick(); };
    edtContaContabil->onExit = [this](QObject*) { edtContaContabilExit(); };
    edtEspecieCobranca->onExit = [this](QObject*) { edtEspecieCobrancaExit(); };
    edtBanco->onEnter = [this](QObject*) { edtBancoEnter(); };
    edtBanco->onExit = [this](QObject*) { edtBancoExit(); };
    edtContaCorrente->onEnter = [this](QObject*) { edtBancoEnter(); };
    edtContaCorrente->onExit = [this](QObject*) { edtContaCorrenteExit(); };
    btnContaContabil->onClick = [this](QObject*) { btnContaContabilClick(); };
    btnEspecieCobranca->onClick = [this](QObject*) { btnEspecieCobrancaClick(); };
    btnBanco->onClick = [this](QObject*) { btnBancoClick(); };
    btnContaCorrente->onClick = [this](QObject*) { btnContaCorrenteClick(); };
    b_detalhe->onClick = [this](QObject*) { b_detalheClick(); };
    B_Gravar->onClick = [this](QObject*) { B_GravarClick(); };
    b_imprime->onClick = [this](QObject*) { b_imprimeClick(); };

    Q_TituloReceberGerado.setSql(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.VALOR, TR.MULTA, TR.MORA_DIARIA, TR.DESCONTO,\n"
        "       TR.ABATIMENTO, TR.DATA_EMISSAO, TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO, TR.NUMERO_TITULO_BANCO,\n"
        "       TR.SEQUENCIAL_CONTA_CORRENTE, TR.SEQ_CONTA_CORRESPONDENTE, TR.ID_ESPECIE_COBRANCA, TR.CODIGO_EMPRESA,\n"
        "       CC.NUMERO_CONTA, CC.TIPO_REMESSA, CC.NOME NOME_CONTA_CORRENTE, CR.NUMERO_CONTA NUMERO_CONTA_CORRES,\n"
        "       CR.NOME NOME_CONTA_CORRES, EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
        "       ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CE.RAZAO_SOCIAL EMITENTE,\n"
        "       RP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EP.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, BA.NOME NOME_BANCO,\n"
        "       BC.NOME NOME_BANCO_CORRESPONDENTE, IX.DESCRICAO DESCRICAO_INDICE,\n"
        "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ATUALIZADO,\n"
        "       SUBSTR(TR.OBSERVACAO, 1, 250) DESC_OBSERVACAO\n"
        "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = TR.CODIGO_EMPRESA_LOCAL\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = TR.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = TR.CODIGO_CLIENTE_EMITENTE\n"
        "  LEFT JOIN KORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = TR.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN KORVA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = TR.CODIGO_EMPENHO\n"
        "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = TR.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KORVA_FIN.BANCO BA ON BA.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = TR.BANCO_CORRESPONDENTE\n"
        "  LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = TR.CODIGO_INDICE\n"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM AND I.ORIGEM = 'B'\n"
        " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER DESC");
    Q_TituloReceberGerado.afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "MULTA", "DESCONTO", "ABATIMENTO", "VALOR_ATUALIZADO"})
            q.fieldByName(c).setDisplayFormat(",0.00");
        q.fieldByName("MORA_DIARIA").setDisplayFormat(",0.0000");
    };
    // The slip query keeps to collection species ('CO'); here the bank code goes out as stored and the fine
    // and document-kind members with their defaults.
    Q_ParametrosPlugBoleto.setSql(finance::receivables::SqlParametrosPlugBoleto(true, false, false));
    Q_Obs_Banco.setSql(finance::receivables::SqlObservacaoBoleto());
    Q_SolicitaPlugBoleto.setSql(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, EM.CGC CNPJ,\n       " +
        finance::receivables::SqlContaHomologada("TR") +
        "\n  FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
    onShow = [this](ui::Form&) { FormShow(); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    // Wide enough for the names beside the codes.
    setMinimumWidth(600);
    finishCreate();
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() { runDestroy(); }

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::original() const {
    return editor_->lista()->Q_Titulo_Receber->fieldByName("CHAVE").asFloat();
}

double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::tituloGerado() {
    Q_TituloReceberGerado.close();
    Q_TituloReceberGerado.paramByName("ORIGEM").setValue(original());
    Q_TituloReceberGerado.open();
    return Q_TituloReceberGerado.isEmpty() ? 0 : Q_TituloReceberGerado.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
}

db::Query& TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::linha() const { return *editor_->lista()->Q_Titulo_Receber; }

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow() {
    // The editor's title: the list's current row.
    db::Query& t = linha();
    if (!t.active() || t.isEmpty()) return;
    const auto texto = [&t](const char* c) { return t.fieldByName(c).asString(); };
    txtCliente->setCaption(texto("CODIGO_CLIENTE") + " - " + texto("RAZAO_SOCIAL_CLIENTE"));
    edtContaContabil->setText(texto("CODIGO_EMPENHO"));
    txtDescricaoContaContabil->setCaption(texto("DESCRICAO_EMPENHO"));
    edtEspecieCobranca->setText(texto("ID_ESPECIE_COBRANCA"));
    txtDescricaoEspecieCobranca->setCaption(texto("DESCRICAO_ESPECIE_COBRANCA"));
    // A title sent through a correspondent bank keeps the chosen bank and account as the correspondent's.
    const bool correspondente = !t.fieldByName("BANCO_CORRESPONDENTE").isNull();
    const QVariant banco = t.fieldByName(correspondente ? "BANCO_CORRESPONDENTE" : "CODIGO_BANCO").value();
    edtBanco->setText(vazio(banco) ? QString() : db::floatToStr(banco.toDouble()));
    edtContaCorrente->setText(texto(correspondente ? "NUMERO_CONTA_CORRES" : "NUMERO_CONTA"));
    v_sequencial_conta_corrente = t.fieldByName(correspondente ? "SEQ_CONTA_CORRESPONDENTE" : "SEQUENCIAL_CONTA_CORRENTE").asFloat();
    // The names shown are those of the bank and account shown.
    txtDescricaoBanco->setCaption(
        con().scalar("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", banco}}).toString());
    txtDescricaoContaCorrente->setCaption(
        con().scalar("SELECT NOME FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                     {{"C", v_sequencial_conta_corrente}})
            .toString());
    const QDate vencimento = finance::receivables::dataGuardada(t.fieldByName("DATA_VENCIMENTO").value());
    const QDate hoje = DataHoraServidor().date();
    edtDataVencimento->setDate(!vencimento.isValid() || vencimento < hoje ? hoje : vencimento);
    valorAberto_ = t.fieldByName("VALOR_ABERTO").asFloat();
    valorAtualizado_ = t.fieldByName("VALOR_ATUALIZADO").asFloat();
    cxRadioGroupValor->setItemIndex(1);
    cxRadioGroupValorClick();
    v_numero_titulo = numeroProposto();
    edtTitulo->setText(v_numero_titulo);
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setCaption(kGravar);
    B_Gravar->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormClose() {
    Q_ParametrosPlugBoleto.close();
    Q_Obs_Banco.close();
    Q_SolicitaPlugBoleto.close();
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::condicaoEmpresaLocal(const QString& conta) const {
    if (editor_->nUtilizaEmpresaLocal != 1) return {};
    return QStringLiteral("\n AND (%1.CODIGO_EMPRESA = :LOCAL OR %1.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                          "KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))")
        .arg(conta);
}

// The bank's accounts, by the agency they belong to: the one rule the account field, its look-up and
// "Gravar" share (alias C for the account, AG for its agency; parameter :BANCO).
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::contasDoBanco() const {
    return QStringLiteral("  FROM KORVA_FIN.CONTA_CORRENTE C\n"
                          "  JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = C.ID_AGENCIA\n"
                          " WHERE AG.CODIGO_BANCO = :BANCO") +
           condicaoEmpresaLocal("C");
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::bindEmpresaLocal(db::Query& q) const {
    if (editor_->nUtilizaEmpresaLocal == 1) q.paramByName("LOCAL").setValue(linha().fieldByName("CODIGO_EMPRESA_LOCAL").value());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::limpaContaCorrente() {
    edtContaCorrente->clear();
    txtDescricaoContaCorrente->clear();
    v_sequencial_conta_corrente = 0;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit() {
    const QString conta = edtContaContabil->text().trimmed();
    if (conta.isEmpty()) return;
    const db::ResultSet e = con().select(
        "SELECT DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", conta}});
    txtDescricaoContaContabil->setCaption(e.rows.isEmpty() ? QString() : e.rows.first()[0].toString());
    const int plano = editor_->plano_contas_unificado;
    if (plano == 1) editor_->verifica_conta_contabil(conta);
    if (plano != 0) {
        // With the chart of accounts: a leaf account of the list row's company or one of its branches.
        const db::ResultSet r = con().select(
            "SELECT E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM KORVA_GER.EMPENHO E\n"
            "  JOIN KORVA_FIS.CONTA_CONTABIL C ON C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
            "   AND (C.CODIGO_EMPRESA = :EMP OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
            "                                                       WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
            "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
            " WHERE E.CODIGO_EMPENHO = :E",
            {{"E", conta}, {"EMP", linha().fieldByName("CODIGO_EMPRESA").value()}});
        if (r.rows.isEmpty() || r.rows.first()[0].toInt() == 0) avisa("Conta Contábil Desativada!!", edtContaContabil);
        if (r.rows.first()[1].toInt() == 0) avisa("Conta Contábil não ativada para Financeiro!!", edtContaContabil);
        return;
    }
    if (e.rows.isEmpty() || e.rows.first()[1].toInt() == 0) avisa("Empenho Desativado!!", edtContaContabil);
    if (e.rows.first()[2].toInt() == 0) avisa("Empenho não ativado para Financeiro!!", edtContaContabil);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick() {
    QString sql =
        "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM KORVA_GER.EMPENHO E\n"
        " JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R', 'I')\n"
        "WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :wordsearch";
    const bool plano = editor_->plano_contas_unificado == 1;
    if (plano)
        sql += "\n AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(E.CODIGO_EMPENHO)\n"
               "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
               "                                                         WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
               "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)";
    const QVariant v = pesquisa(this, sql + "\nORDER BY 2", 2, [&](db::Query& q) {
        if (plano) q.paramByName("EMPRESA").setValue(linha().fieldByName("CODIGO_EMPRESA").value());
    });
    if (vazio(v)) return;
    edtContaContabil->setText(db::floatToStr(v.toDouble()));
    edtContaContabilExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit() {
    const QString especie = edtEspecieCobranca->text().trimmed();
    if (especie.isEmpty()) {
        txtDescricaoEspecieCobranca->setCaption("< Todos >");
        return;
    }
    const db::ResultSet r = con().select(
        "SELECT DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM KORVA_FIN.ESPECIE_COBRANCA\n"
        " WHERE ID_ESPECIE_COBRANCA = :E",
        {{"E", especie}});
    txtDescricaoEspecieCobranca->setCaption(r.rows.isEmpty() ? QString() : r.rows.first()[0].toString());
    limpaContaCorrente();
    // A collection species fixes the bank, unless the title goes through a correspondent bank.
    if (!r.rows.isEmpty() && r.rows.first()[1].toString().trimmed() == "CO" && linha().fieldByName("BANCO_CORRESPONDENTE").isNull()) {
        const QVariant banco = r.rows.first()[2];
        edtBanco->setText(vazio(banco) ? QString() : db::floatToStr(banco.toDouble()));
        edtBancoExit();
        edtBancoEnter();
        HabilitaCampo(edtBanco, false);
        btnBanco->setEnabled(false);
        mora = r.rows.first()[3].toDouble();
        multa = r.rows.first()[4].toDouble();
        return;
    }
    HabilitaCampo(edtBanco, true);
    btnBanco->setEnabled(true);
    mora = multa = 0;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick() {
    const QVariant v = pesquisa(this,
                                "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA\n"
                                " WHERE UPPER(DESCRICAO) LIKE :wordsearch",
                                1);
    if (vazio(v)) return;
    edtEspecieCobranca->setText(db::floatToStr(v.toDouble()));
    edtEspecieCobrancaExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter() { OldCodBanco = codigo(edtBanco); }

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit() {
    const double banco = codigo(edtBanco);
    if (banco == 0) {
        txtDescricaoBanco->clear();
        return;
    }
    const db::ResultSet r = con().select("SELECT NOME, SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                         {{"B", banco}});
    if (r.rows.isEmpty()) {
        txtDescricaoBanco->clear();
        avisa("Banco inválido! Verifique!", edtBanco);
    }
    txtDescricaoBanco->setCaption(r.rows.first()[0].toString());
    NewCodBanco = banco;
    if (ValorConfiguracao("conta_corrente_titulo_receber").toInt() != 1 || NewCodBanco == OldCodBanco) return;
    // Another bank: its default account, when it belongs to the local company where that matters.
    db::Query padrao;
    padrao.setSql("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KORVA_FIN.CONTA_CORRENTE C\n"
                  " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA" +
                  condicaoEmpresaLocal("C"));
    padrao.paramByName("CONTA").setValue(r.rows.first()[1]);
    bindEmpresaLocal(padrao);
    padrao.open();
    if (padrao.isEmpty()) return;
    v_sequencial_conta_corrente = padrao.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    edtContaCorrente->setText(padrao.fieldByName("NUMERO_CONTA").asString());
    txtDescricaoContaCorrente->setCaption(padrao.fieldByName("NOME").asString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick() {
    const QVariant v = pesquisa(
        this, "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO WHERE UPPER(NOME) LIKE :wordsearch", 2);
    if (vazio(v)) return;
    edtBanco->setText(db::floatToStr(v.toDouble()));
    edtBancoExit();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit() {
    const QString numero = edtContaCorrente->text().trimmed();
    if (std::all_of(numero.begin(), numero.end(), [](QChar c) { return c == '0'; })) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->clear();
        return;
    }
    try {
        db::Query contas;
        contas.setSql("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME\n" + contasDoBanco() + "\n AND C.NUMERO_CONTA = :NUMERO");
        contas.paramByName("NUMERO").setValue(numero);
        contas.paramByName("BANCO").setValue(codigo(edtBanco));
        bindEmpresaLocal(contas);
        contas.open();
        if (contas.recordCount() <= 1) {
            v_sequencial_conta_corrente = contas.isEmpty() ? 0 : contas.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
            txtDescricaoContaCorrente->setCaption(contas.isEmpty() ? QString() : contas.fieldByName("NOME").asString());
            return;
        }
        ui::showMessage("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na "
                        "pesquisa a seguir!",
                        ui::MessageKind::Warning);
        if (!btnContaCorrenteClick()) limpaContaCorrente();
    } catch (const std::exception&) {
        limpaContaCorrente();
    }
}

bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick() {
    const QVariant v = pesquisa(
        this,
        "SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\",\n"
        "       (SELECT B.NOME FROM KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = AG.CODIGO_BANCO) \"Banco\", AG.NOME \"Agência\",\n"
        "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\n" +
            contasDoBanco() + "\n AND UPPER(C.NOME) LIKE :wordsearch",
        5, [this](db::Query& q) {
            q.paramByName("BANCO").setValue(codigo(edtBanco));
            bindEmpresaLocal(q);
        });
    if (vazio(v)) return false;
    const db::ResultSet r = con().select(
        "SELECT NUMERO_CONTA, NOME FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C", {{"C", v}});
    if (r.rows.isEmpty()) return false;
    v_sequencial_conta_corrente = v.toDouble();
    edtContaCorrente->setText(r.rows.first()[0].toString());
    txtDescricaoContaCorrente->setCaption(r.rows.first()[1].toString());
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick() {
    if (tituloGerado() <= 0) return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza detalhes(this, &DS_TituloReceberGerado);
    detalhes.showModal();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick() {
    txtValor->setCaption(
        db::formatFloat("###,###,##0.00", cxRadioGroupValor->itemIndex() == 1 ? valorAtualizado_ : valorAberto_));
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::numeroProposto() {
    db::Query& linha = *editor_->lista()->Q_Titulo_Receber;
    const double empresa = linha.fieldByName("CODIGO_EMPRESA").asFloat();
    const QString separador = con()
                                  .scalar("SELECT NVL(MAX(SEPARADOR_SUFIXO_PARCELA), '-') FROM KORVA_FIN.PARAMETROS "
                                          "WHERE CODIGO_EMPRESA = :E",
                                          {{"E", empresa}})
                                  .toString();
    QString numero = con()
                         .scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                                 {{"T", original()}})
                         .toString();
    for (int volta = 0; volta < 1000; ++volta) {
        // Cut as the installment generator cuts a number: every "/" and "-" read as the separator; the prefix
        // before the first, the installment's digits up to the second (1 when none), the suffix after it. A
        // number with no separator at all is its own prefix, of installment 1.
        QString formatado = numero;
        formatado.replace('/', '-').replace('-', separador);
        QString prefixo = numero, sufixo;
        int parcela = 1;
        const qsizetype primeiro = separador.isEmpty() ? -1 : formatado.indexOf(separador);
        if (primeiro >= 0) {
            prefixo = numero.left(primeiro);
            const qsizetype inicio = primeiro + separador.size();
            const qsizetype segundo = formatado.indexOf(separador, inicio);
            QString digitos = formatado.mid(inicio, segundo < 0 ? -1 : segundo - inicio);
            digitos.removeIf([](QChar ch) { return !ch.isDigit(); });
            if (!digitos.isEmpty()) parcela = digitos.toInt();
            if (segundo >= 0) sufixo = numero.mid(segundo + separador.size());
        }
        const int n = parcela + 1;
        QString proposto = FormataNumeroTituloReceber(prefixo.trimmed().isEmpty() ? QString::number(n) : prefixo, "", "",
                                                      empresa, n);
        if (!sufixo.isEmpty()) proposto += "/" + sufixo;
        const int existe = con()
                               .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N\n"
                                       "   AND CODIGO_EMPRESA = :E AND CODIGO_CLIENTE = :C AND SEQUENCIAL_ESPECIE_TITULO = :S",
                                       {{"N", proposto},
                                        {"E", empresa},
                                        {"C", linha.fieldByName("CODIGO_CLIENTE").value()},
                                        {"S", linha.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()}})
                               .toInt();
        if (existe == 0) return proposto;
        numero = proposto;
    }
    return numero;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick() {
    db::Database& base = *db::defaultDatabase();
    if (B_Gravar->caption() == kDesfazer) {
        if (ui::ask("Deseja realmente desfazer a Conversão do Título?") != ui::mrYes) return;
        // The undo removes every title made from this one, so none of them may have a slip yet (the newest
        // is the one on screen, but an earlier window may have made another).
        if (con().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO B\n"
                         "  JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER\n"
                         " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :T AND I.ORIGEM = 'B'",
                         {{"T", original()}})
                .toInt() > 0) {
            ui::showMessage("Operação não permitida o boleto já foi impresso!", ui::MessageKind::Error);
            return;
        }
        base.startTransaction();
        try {
            con().execute("BEGIN korva_fin.pkg_titulo_receber.exclui_titulo_complementar(:T); END;", {{"T", original()}});
            base.commit();
        } catch (...) {
            base.rollback();
            throw;
        }
        if (tituloGerado() == 0) {
            ui::showMessage("Conversão desfeita com sucesso!");
            B_Gravar->setCaption(kGravar);
            b_detalhe->setEnabled(false);
            b_imprime->setEnabled(false);
        }
        return;
    }
    const QVariant banco = edtBanco->text().trimmed().toDouble();
    if (con().scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", banco}}).toInt() == 0)
        avisa("Banco inválido! Verifique!", edtBanco);
    // The account chosen must be one of the bank's with the number shown: it is never exchanged for another
    // account of that number (after a change of bank, the account is chosen again).
    db::Query conta;
    conta.setSql("SELECT COUNT(*) QTDE\n" + contasDoBanco() +
                 "\n AND C.NUMERO_CONTA = :NUMERO AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA");
    conta.paramByName("BANCO").setValue(banco);
    conta.paramByName("NUMERO").setValue(edtContaCorrente->text().trimmed());
    conta.paramByName("CONTA").setValue(v_sequencial_conta_corrente);
    bindEmpresaLocal(conta);
    conta.open();
    if (conta.fieldByName("QTDE").asInteger() == 0)
        avisa("Número da conta inválido ou não pertence ao Banco! Verifique!", edtContaCorrente);
    base.startTransaction();
    try {
        con().execute(
            "BEGIN korva_fin.pkg_titulo_receber.gera_titulo_complementar(:P_SEQUENCIAL_TITULO_RECEBER, :P_NUMERO_TITULO,\n"
            "  :P_CONTA_CONTABIL, :P_ESPECIE_COBRANCA, :P_BANCO, :P_CONTA_CORRENTE, :P_DATA_VENCIMENTO, :P_ORIGEM_PROCESSO,\n"
            "  :P_TIPO_VALOR); END;",
            {{"P_SEQUENCIAL_TITULO_RECEBER", original()},
             {"P_NUMERO_TITULO", edtTitulo->text().trimmed()},
             {"P_CONTA_CONTABIL", edtContaContabil->text().trimmed().isEmpty() ? QVariant() : QVariant(edtContaContabil->text().trimmed())},
             {"P_ESPECIE_COBRANCA", vazio(edtEspecieCobranca->text()) ? QVariant() : QVariant(codigo(edtEspecieCobranca))},
             {"P_BANCO", banco},
             {"P_CONTA_CORRENTE", v_sequencial_conta_corrente},
             {"P_DATA_VENCIMENTO", edtDataVencimento->date()},
             {"P_ORIGEM_PROCESSO", v_origem_processo},
             {"P_TIPO_VALOR", cxRadioGroupValor->itemIndex() == 1 ? "VT" : "VA"}});
        base.commit();
    } catch (...) {
        base.rollback();
        throw;
    }
    const double novo = tituloGerado();
    if (novo > 0) {
        ui::showMessage("Conversão realizada com sucesso! Gerado a Chave " + db::floatToStr(novo));
        B_Gravar->setCaption(kDesfazer);
        b_detalhe->setEnabled(true);
        b_imprime->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick() {
    const double novo = tituloGerado();
    if (novo <= 0) return;
    const QString remessa = Q_TituloReceberGerado.fieldByName("TIPO_REMESSA").asString().trimmed();
    const bool temBoleto =
        con().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", novo}})
            .toInt() > 0;
    if (temBoleto) {
        if (remessa != "PM" && remessa != "PA") {
            TF_eDocImpressaoBoleto boletos(this);
            boletos.Empresa = editor_->lista()->Q_Titulo_Receber->fieldByName("CODIGO_EMPRESA").asFloat();
            boletos.ImprimeBoletoGerado(novo, true);
            return;
        }
        LimpaClausulaIn(10);
        InsereClausulaIn(10, novo);
        Q_ParametrosPlugBoleto.close();
        Q_ParametrosPlugBoleto.paramByName("OPCAO_VALOR").setValue(0);
        Q_ParametrosPlugBoleto.paramByName("DATA_BASE").setValue(db::serverToday());
        Q_ParametrosPlugBoleto.open();
        plugBoleto.incluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
        // The print is for the title the parameter query gave: none when the new title is no collection slip.
        Q_SolicitaPlugBoleto.close();
        Q_SolicitaPlugBoleto.paramByName("TITULO_RECEBER")
            .setValue(Q_ParametrosPlugBoleto.isEmpty() ? QVariant()
                                                       : Q_ParametrosPlugBoleto.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
        Q_SolicitaPlugBoleto.open();
        plugBoleto.imprimirBoletosPlugBoleto(Q_SolicitaPlugBoleto, "Print", QString(), nullptr);
        return;
    }
    const double conta = Q_TituloReceberGerado.fieldByName("SEQ_CONTA_CORRESPONDENTE").asFloat() > 0
                             ? Q_TituloReceberGerado.fieldByName("SEQ_CONTA_CORRESPONDENTE").asFloat()
                             : Q_TituloReceberGerado.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    if (!BoletoHomologado(Q_TituloReceberGerado.fieldByName("NUMERO_CONTA").asString(), true,
                          Q_TituloReceberGerado.fieldByName("ID_ESPECIE_COBRANCA").asFloat(), conta))
        return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(editor_);
    janela.setSequencialTitulo(novo);
    janela.habilitaOpcaoValorDocumento(
        con().scalar("SELECT NVL(MAX(DESCONTO_ABATIMENTO_BOLETO), 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                     {{"E", Q_TituloReceberGerado.fieldByName("CODIGO_EMPRESA").value()}})
            .toInt() == 1);
    janela.showModal();
}
