#include "finance/receivables/boleto_complementar.h"

#include <QVBoxLayout>

#include "edoc/control/edoc_impressao_boleto.h"
#include "finance/receivables/boleto_titulo_receber.h"
#include "finance/receivables/plug_boleto_campos.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& con() { return db::defaultDatabase()->connection(); }

[[noreturn]] void avisa(const QString& texto, QWidget* foco) {
    ui::showMessage(texto, ui::MessageKind::Warning);
    if (foco) foco->setFocus();
    throw ui::Abort();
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
    auto* col = qobject_cast<QVBoxLayout*>(layout());
    auto campo = [this, col](const char* nome, const QString& rotulo, QWidget* w) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(new ui::Label(this, QString("lbl") + nome, rotulo));
        linha->addWidget(w, 1);
        col->addLayout(linha);
    };
    txtCliente = new ui::Label(this, "txtCliente");
    edtTitulo = new ui::Edit(this, "edtTitulo");
    edtContaContabil = new ui::Edit(this, "edtContaContabil");
    edtEspecieCobranca = new ui::Edit(this, "edtEspecieCobranca");
    edtBanco = new ui::Edit(this, "edtBanco");
    edtContaCorrente = new ui::Edit(this, "edtContaCorrente");
    edtDataVencimento = new ui::DateEdit(this, "edtDataVencimento");
    txtValor = new ui::Label(this, "txtValor");
    cxRadioGroupValor = new ui::RadioGroup(this, "cxRadioGroupValor");
    cxRadioGroupValor->setItems({"Aberto", "Atualizado"});
    cxRadioGroupValor->onClick = [this](QObject*) { cxRadioGroupValorClick(); };
    campo("Cliente", "Cliente", txtCliente);
    campo("Titulo", "Título", edtTitulo);
    campo("ContaContabil", "Conta Contábil", edtContaContabil);
    campo("EspecieCobranca", "Espécie Cobrança", edtEspecieCobranca);
    campo("Banco", "Banco", edtBanco);
    campo("ContaCorrente", "Conta Corrente", edtContaCorrente);
    campo("DataVencimento", "Data Vencimento", edtDataVencimento);
    campo("Valor", "Valor", txtValor);
    col->addWidget(cxRadioGroupValor);
    col->addStretch();
    B_Gravar->onClick = [this](QObject*) { B_GravarClick(); };
    b_imprime->onClick = [this](QObject*) { b_imprimeClick(); };

    Q_TituloReceberGerado.setSql(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.VALOR, TR.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       TR.SEQ_CONTA_CORRESPONDENTE, TR.ID_ESPECIE_COBRANCA, TR.CODIGO_EMPRESA, CC.NUMERO_CONTA, CC.TIPO_REMESSA\n"
        "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM AND I.ORIGEM = 'B'\n"
        " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER DESC");
    Q_ParametrosPlugBoleto.setSql(finance::receivables::SqlParametrosPlugBoleto(true, false, false));
    Q_Obs_Banco.setSql(finance::receivables::SqlObservacaoBoleto());
    Q_SolicitaPlugBoleto.setSql(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, EM.CGC CNPJ,\n"
        "       (SELECT MAX(H.HOMOLOGADO) FROM KORVA_FIN.HOMOLOGACAO_BOLETO H\n"
        "         WHERE H.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "           AND H.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE))\n"
        "       CONTA_HOMOLOGADA\n"
        "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  JOIN KORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
    onShow = [this](ui::Form&) { FormShow(); };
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

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow() {
    const db::ResultSet r = con().select(
        "SELECT TR.CODIGO_CLIENTE || ' - ' || NVL(CL.RAZAO_SOCIAL, CL.NOME), TR.CODIGO_EMPENHO, TR.ID_ESPECIE_COBRANCA,\n"
        "       NVL(TR.BANCO_CORRESPONDENTE, TR.CODIGO_BANCO), CC.NUMERO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       TR.DATA_VENCIMENTO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)),\n"
        "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE))\n"
        "  FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC\n"
        "         ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE)\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :T",
        {{"T", original()}});
    if (r.rows.isEmpty()) return;
    const auto& l = r.rows.first();
    txtCliente->setCaption(l[0].toString());
    edtContaContabil->setText(l[1].toString());
    edtEspecieCobranca->setText(l[2].toString());
    edtBanco->setText(l[3].toString());
    edtContaCorrente->setText(l[4].toString());
    v_sequencial_conta_corrente = l[5].toDouble();
    const QDate vencimento = finance::receivables::dataGuardada(l[6]);
    const QDate hoje = DataHoraServidor().date();
    edtDataVencimento->setDate(!vencimento.isValid() || vencimento < hoje ? hoje : vencimento);
    valorAberto_ = l[7].toDouble();
    valorAtualizado_ = l[8].toDouble();
    cxRadioGroupValor->setItemIndex(1);
    cxRadioGroupValorClick();
    v_numero_titulo = numeroProposto();
    edtTitulo->setText(v_numero_titulo);
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setCaption(kGravar);
    B_Gravar->setEnabled(true);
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
        // Prefix before the installment separator, the installment's digits after it, then the suffix ("/" dropped).
        QString prefixo = numero, sufixo;
        int parcela = 1;
        const qsizetype corte = separador.isEmpty() ? -1 : numero.indexOf(separador);
        if (corte >= 0) {
            prefixo = numero.left(corte);
            const QString resto = numero.mid(corte + separador.size());
            qsizetype i = 0;
            while (i < resto.size() && resto[i].isDigit()) ++i;
            parcela = i == 0 ? 1 : resto.left(i).toInt();
            sufixo = resto.mid(i);
            if (sufixo.startsWith('/')) sufixo.remove(0, 1);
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
        const double novo = tituloGerado();
        if (novo > 0 &&
            con().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                         {{"T", novo}})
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
    const QString condicaoLocal =
        editor_->nUtilizaEmpresaLocal == 1
            ? QStringLiteral(" AND (CC.CODIGO_EMPRESA = :L OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM "
                             "KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :L))")
            : QString();
    db::Query conta;
    conta.setSql("SELECT CC.SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.CONTA_CORRENTE CC\n"
                 "  JOIN KORVA_FIN.AGENCIA AG ON AG.ID_AGENCIA = CC.ID_AGENCIA\n"
                 " WHERE AG.CODIGO_BANCO = :B AND CC.NUMERO_CONTA = :N" +
                 condicaoLocal);
    conta.paramByName("B").setValue(banco);
    conta.paramByName("N").setValue(edtContaCorrente->text().trimmed());
    if (!condicaoLocal.isEmpty())
        conta.paramByName("L").setValue(editor_->lista()->Q_Titulo_Receber->fieldByName("CODIGO_EMPRESA_LOCAL").value());
    conta.open();
    if (conta.isEmpty()) avisa("Número da conta inválido ou não pertence ao Banco! Verifique!", edtContaCorrente);
    bool mesma = false;
    for (conta.first(); !conta.eof(); conta.next())
        mesma = mesma || conta.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat() == v_sequencial_conta_corrente;
    if (!mesma) {
        conta.first();
        v_sequencial_conta_corrente = conta.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    }
    base.startTransaction();
    try {
        con().execute(
            "BEGIN korva_fin.pkg_titulo_receber.gera_titulo_complementar(:P_SEQUENCIAL_TITULO_RECEBER, :P_NUMERO_TITULO,\n"
            "  :P_CONTA_CONTABIL, :P_ESPECIE_COBRANCA, :P_BANCO, :P_CONTA_CORRENTE, :P_DATA_VENCIMENTO, :P_ORIGEM_PROCESSO,\n"
            "  :P_TIPO_VALOR); END;",
            {{"P_SEQUENCIAL_TITULO_RECEBER", original()},
             {"P_NUMERO_TITULO", edtTitulo->text().trimmed()},
             {"P_CONTA_CONTABIL", edtContaContabil->text().trimmed().isEmpty() ? QVariant() : QVariant(edtContaContabil->text().trimmed())},
             {"P_ESPECIE_COBRANCA", edtEspecieCobranca->text().trimmed().toDouble()},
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
        Q_ParametrosPlugBoleto.paramByName("DATA_BASE").setValue(QDate::currentDate());
        Q_ParametrosPlugBoleto.open();
        plugBoleto.incluirBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
        Q_SolicitaPlugBoleto.close();
        Q_SolicitaPlugBoleto.paramByName("TITULO_RECEBER").setValue(novo);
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
