#include "finance/modalities/titulo_modalidade_eventos.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/documento_digitos.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

const QStringList kColunas = {"ID_TITULO_PAGAR_MODALIDADE",
                              "SEQUENCIAL_TITULO_PAGAR",
                              "VALOR",
                              "CODIGO_BANCO_MODALIDADE",
                              "MODALIDADE_PAGAMENTO",
                              "DESCRICAO_MODALIDADE",
                              "RAZAO_SOCIAL_FAVORECIDO",
                              "TIPO_PESSOA_FAVORECIDO",
                              "CNPJ_CPF_FAVORECIDO",
                              "CODIGO_BANCO_FORNECEDOR",
                              "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR",
                              "DIGITO_CONTA_FORNECEDOR",
                              "TIPO_CONTA",
                              "TIPO_DOCUMENTO",
                              "CAMPO_LIVRE",
                              "INSTRUCAO",
                              "HORA_CONSULTA_SALDO",
                              "FINALIDADE_DOC",
                              "FINALIDADE_TED",
                              "COMP_TIPO_SERVICO",
                              "INDICATIVO_FORMA_PAGAMENTO",
                              "CODIGO_COMPENSACAO",
                              "CODIGO_BANCO",
                              "MOEDA",
                              "DIGITO_CODIGO_BARRA",
                              "FATOR_VENCIMENTO",
                              "VALOR_DOCUMENTO",
                              "CARTEIRA",
                              "NOSSO_NUMERO",
                              "CODIGO_BARRA_BOLETO",
                              "LINHA_DIGITAVEL_BOLETO",
                              "ID_TIPO_CODBAR",
                              "DATA_VENCIMENTO_BOLETO",
                              "DATA_PAGAMENTO_BOLETO",
                              "CODIGO_RASTREAMENTO",
                              "RECONHECIMENTO_DIVIDA",
                              "CODIGO_MOTIVO_ALEGACAO",
                              "RAZAO_SOCIAL_PAGADOR",
                              "TIPO_PESSOA_PAGADOR",
                              "CNPJ_CPF_PAGADOR",
                              "RAZAO_SOCIAL_SACADOR",
                              "TIPO_PESSOA_SACADOR",
                              "CNPJ_CPF_SACADOR",
                              "ID_PARAMETRO_PAGAMENTO_INSS",
                              "TIPO_CONTRIBUINTE",
                              "ID_CONTRIBUINTE",
                              "NOME_CONTRIBUINTE",
                              "CODIGO_RECEITA_TRIBUTO",
                              "NUMERO_REFERENCIA_TRIBUTO",
                              "EXERCICIO",
                              "VALOR_RECEITA_BRUTA_ACUMULADA",
                              "VALOR_OUTRAS_ENTIDADES",
                              "VALOR_HONORARIO",
                              "CODIGO_DIVIDA_ATIVA",
                              "INSCRICAO_ESTADUAL",
                              "NUMERO_PARCELA_NOTIFICACAO",
                              "RENAVAM",
                              "NOVO_RENAVAM",
                              "UNIDADE_FEDERATIVA",
                              "CODIGO_MUNICIPIO",
                              "PLACA",
                              "PAGAMENTO_FGTS",
                              "ID_FGTS",
                              "NUMERO_LACRE_CONECT_SOCIAL",
                              "DIGITO_LACRE_CONECT_SOCIAL",
                              "CODIGO_FILIAL",
                              "CODIGO_INDICE",
                              "CODIGO_EMPRESA_LOCAL",
                              "TIPO_CHAVE",
                              "CHAVE_PIX",
                              "PIX_QRCODE"};

// Amounts compare at cents, rounded on their decimal value (half away from zero).
double arredonda2(double v) { return db::oracleRound(v, 2); }

bool emNumeros(const QString& tipo, std::initializer_list<int> lista) {
    bool ok = false;
    const double n = tipo.toDouble(&ok);
    if (!ok) return false;
    for (int i : lista)
        if (n == i) return true;
    return false;
}

[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Warning) {
    ui::showMessage(texto, tipo);
    ui::silentAbort();
}

void chavesPix(db::Query& q, const QStringList& obrigatorios, const QString& mensagem) {
    const auto v = [&](const char* c) { return q.fieldByName(c).asString().trimmed(); };
    if (!v("TIPO_CHAVE").isEmpty() && v("CHAVE_PIX").isEmpty())
        recusa("O tipo de chave está marcado, necessário informar a chave pix.");
    // Key types compare as numbers, so "2" is the e-mail type as "02" is.
    if (emNumeros(v("TIPO_CHAVE"), {2}) && !v("CHAVE_PIX").contains('@'))
        recusa(QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."),
               ui::MessageKind::Error);
    if (emNumeros(v("TIPO_CHAVE"), {3}) && v("CHAVE_PIX").size() != 11 && v("CHAVE_PIX").size() != 14)
        recusa(QString::fromUtf8("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."),
               ui::MessageKind::Error);
    if (v("TIPO_CONTA") == "1" || v("TIPO_CONTA") == "2")
        q.fieldByName("TIPO_CONTA").setValue("0" + v("TIPO_CONTA"));
    for (const QString& c : obrigatorios)
        if (q.fieldByName(c).asString().trimmed().isEmpty()) recusa(mensagem + "\nFavor Verificar!");
}

}  // namespace

QString SqlTituloModalidade() {
    // The favoured party's account falls back to the supplier's, then to the supplier entity's first
    // active account; person type and PIX key to the supplier's.
    const QHash<QString, QString> fallback = {
        {"CODIGO_BANCO_FORNECEDOR", "NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CC.CODIGO_BANCO))"},
        {"CODIGO_AGENCIA_FORNECEDOR",
         "NVL(M.CODIGO_AGENCIA_FORNECEDOR, NVL(TO_CHAR(F.CODIGO_AGENCIA), TO_CHAR(CC.AGENCIA)))"},
        {"DIGITO_AGENCIA_FORNECEDOR",
         "NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CC.DIGITO_AGENCIA))"},
        {"CONTA_CORRENTE_FORNECEDOR",
         "NVL(M.CONTA_CORRENTE_FORNECEDOR, NVL(TO_CHAR(F.CONTA_CORRENTE_FORNECEDOR), TO_CHAR(CC.CONTA)))"},
        {"DIGITO_CONTA_FORNECEDOR",
         "NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CC.DIGITO_CONTA))"},
        {"TIPO_PESSOA_FAVORECIDO", "NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA)"},
        {"TIPO_CHAVE", "NVL(M.TIPO_CHAVE, F.TIPO_CHAVE)"},
        {"CHAVE_PIX", "NVL(M.CHAVE_PIX, F.CHAVE_PIX)"}};
    QStringList colunas;
    for (const QString& c : kColunas)
        colunas << (fallback.contains(c) ? fallback.value(c) + " " + c : "M." + c);
    return "SELECT /*PRG #4044*/ " + colunas.join(",\n       ") +
           ",\n"
           "       B1.NOME BANCO_CREDITO, B2.NOME BANCO_MODALIDADE, B2.LEIAUTE_PAGFOR,\n"
           "       P.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) "
           "DESCRICAO_PARAMETRO_PAG_INSS,\n"
           "       NVL((SELECT SUM(X.VALOR) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X, "
           "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
           "             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
           "               AND I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = "
           "'O'), 0)\n"
           "           VALOR_TOTAL_LIQUIDADO,\n"
           "       NVL((SELECT SUM(X.VALOR) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X, "
           "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
           "             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
           "               AND I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = "
           "'R'), 0)\n"
           "           VALOR_TOTAL_REJEITADO,\n"
           "       NVL((SELECT SUM(X.VALOR) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE X\n"
           "             WHERE X.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0) "
           "VALOR_TOTAL_LANCADO,\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,\n"
           "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\n"
           "  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M\n"
           "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CC ON CC.ID_CONTA_CORRENTE_ENTIDADE =\n"
           "       (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C2\n"
           "         WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)\n"
           "  LEFT JOIN KORVA_FIN.BANCO B1 ON B1.CODIGO_BANCO = NVL(M.CODIGO_BANCO_FORNECEDOR, "
           "NVL(F.CODIGO_BANCO, CC.CODIGO_BANCO))\n"
           "  LEFT JOIN KORVA_FIN.BANCO B2 ON B2.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
           "  LEFT JOIN KORVA_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS = "
           "M.ID_PARAMETRO_PAGAMENTO_INSS\n"
           " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
           " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
}

void PreparaTituloModalidade(db::Query& q) {
    q.setSql(SqlTituloModalidade());
    q.cachedUpdates = true;
    if (!q.updateObject) return;
    QStringList sets, params;
    for (const QString& c : kColunas) {
        if (c != "ID_TITULO_PAGAR_MODALIDADE") sets << c + " = :" + c;
        params << ":" + c;
    }
    q.updateObject->insertSQL.setText("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (" +
                                      kColunas.join(", ") + ")\nVALUES (" + params.join(", ") + ")");
    q.updateObject->modifySQL.setText(
        "UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET " + sets.join(", ") +
        "\n WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
    q.updateObject->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = "
        ":OLD_ID_TITULO_PAGAR_MODALIDADE");
}

namespace {

// Q_Total_Modalidade of the detail: all rows less the rejected ones, and what rows already paid carry.
struct TotalModalidade {
    double valorTotal = 0, baixada = 0;
};

TotalModalidade totalModalidade(const QVariant& titulo) {
    db::Query q;
    q.setSql(
        "SELECT /*PRG #4044*/ NVL(SUM(M.VALOR), 0) - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM "
        "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "        WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R') THEN "
        "M.VALOR END), 0)\n"
        "       VALOR_TOTAL,\n"
        "       NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P\n"
        "        WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE) THEN M.VALOR END), 0) "
        "VALOR_MODALIDADE_BAIXADA\n"
        "  FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = "
        ":SEQUENCIAL_TITULO_PAGAR");
    q.paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo);
    q.open();
    return {q.fieldByName("VALOR_TOTAL").asFloat(), q.fieldByName("VALOR_MODALIDADE_BAIXADA").asFloat()};
}

}  // namespace

void Q_Titulo_ModalidadeAfterOpen(DetalheTituloModalidade& detalhe) {
    db::Query& q = detalhe.Q_Titulo_Modalidade();
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                          "VALOR_OUTRAS_ENTIDADES"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
    const double saldo = detalhe.ValorLiquidoCalculado() - detalhe.TotalPagoSemModalidade();
    double lancado = 0, rejeitado = 0;
    if (!q.isEmpty()) {
        lancado = q.fieldByName("VALOR_TOTAL_LANCADO").asFloat();
        rejeitado = q.fieldByName("VALOR_TOTAL_REJEITADO").asFloat();
    }
    const double resto = saldo - (lancado - rejeitado);
    detalhe.HabilitaAdicionaModalidade(resto > 0 && detalhe.v_nota_entrada_fechado() != 1);
    db::Query& titulo = detalhe.Q_TituloPagar();
    if (titulo.fieldByName("DATA_BAIXA").isNull()) {
        const bool semLinhas = q.isEmpty();
        if (semLinhas || saldo > 0) {
            if (titulo.state() == db::DataSetState::Browse) titulo.edit();
            const double carteira = semLinhas ? saldo : resto;
            titulo.fieldByName("VALOR_CARTEIRA").setValue(carteira < 0 ? 0.0 : carteira);
            detalhe.Calcula_Valor_Liquido();
            if (titulo.state() == db::DataSetState::Edit) detalhe.GravaTitulo(semLinhas);
        }
    }
    detalhe.HabilitaFavorecido(q.isEmpty());
}

void Q_Titulo_ModalidadeAfterInsert(DetalheTituloModalidade& detalhe) {
    db::Query& q = detalhe.Q_Titulo_Modalidade();
    db::Query& titulo = detalhe.Q_TituloPagar();
    q.fieldByName("ID_TITULO_PAGAR_MODALIDADE")
        .setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    q.fieldByName("MODALIDADE_PAGAMENTO").setValue("01");
    q.fieldByName("DESCRICAO_MODALIDADE").setValue(QString::fromUtf8("Crédito Conta Corrente"));
    q.fieldByName("VALOR_RECEITA_BRUTA_ACUMULADA").setValue(0);
    q.fieldByName("PAGAMENTO_FGTS").setValue(0);
    q.fieldByName("VALOR_OUTRAS_ENTIDADES").setValue(0);
    q.fieldByName("CODIGO_INDICE").setValue(1);
    const TotalModalidade total = totalModalidade(titulo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    q.fieldByName("VALOR").setValue(titulo.fieldByName("VALOR_ATUALIZADO").asFloat() -
                                    (total.valorTotal - total.baixada));
    const QVariant tipoConta =
        BuscaValor("KORVA_MAT.FORNECEDOR", "TIPO_CONTA", "CODIGO_FORNECEDOR", {}, detalhe.CodigoFornecedor());
    q.fieldByName("TIPO_CONTA").setValue(tipoConta.toString() == "2" ? "2" : "1");
}

void ValidaDocumentoFavorecido(db::Query& q) {
    if (ValorConfiguracao("VALIDAR_CNPJ_CPF").toString() != "1") return;
    const QString nome = q.fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString().trimmed();
    const QString doc = q.fieldByName("CNPJ_CPF_FAVORECIDO").asString().trimmed();
    if (nome.isEmpty() && doc.isEmpty()) return;
    if (q.fieldByName("TIPO_PESSOA_FAVORECIDO").asString() == "J") {
        if (doc.isEmpty() || !cnpjValido(doc))
            recusa(QString::fromUtf8("CNPJ do Favorecido inválido !"), ui::MessageKind::Error);
    } else if (doc.isEmpty() || !cpfValido(doc)) {
        recusa(QString::fromUtf8("CPF do Favorecido inválido !"), ui::MessageKind::Error);
    }
}

void Q_Titulo_ModalidadeBeforePost(DetalheTituloModalidade& detalhe,
                                   TF_Titulo_Pagar_Detalhe_Modalidade* janela) {
    db::Query& q = detalhe.Q_Titulo_Modalidade();
    db::Query& titulo = detalhe.Q_TituloPagar();
    const auto campo = [&](const char* c) -> db::Field& { return q.fieldByName(c); };
    const int banco = int(campo("CODIGO_BANCO_MODALIDADE").asInteger());
    const QString tipo = campo("MODALIDADE_PAGAMENTO").asString();
    const QString leiaute = janela ? janela->leiaute_pagfor : campo("LEIAUTE_PAGFOR").asString();
    // The payee's, payer's and drawer's documents are kept as their digits, as every other row holds them.
    for (const char* c : {"CNPJ_CPF_FAVORECIDO", "CNPJ_CPF_PAGADOR", "CNPJ_CPF_SACADOR"}) {
        if (db::Field* doc = q.findField(c)) guardaDocumentoEmDigitos(*doc);
    }
    switch (banco) {
        case 237:
            if (emNumeros(tipo, {45}))
                chavesPix(q, {"TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC"},
                          QString::fromUtf8("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de "
                                            "serviço são obrigatórios "
                                            "para a modalidade 45."));
            if (emNumeros(tipo, {47})) {
                const QString conta = campo("TIPO_CONTA").asString();
                if (conta == "1" || conta == "2") campo("TIPO_CONTA").setValue("0" + conta);
                for (const char* c : {"PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC"})
                    if (campo(c).asString().trimmed().isEmpty())
                        recusa(QString::fromUtf8(
                            "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para "
                            "a modalidade 47.\nFavor Verificar!"));
            }
            ValidaDocumentoFavorecido(q);
            break;
        case 399:
            if (!emNumeros(campo("FINALIDADE_DOC").asString(), {22})) ValidaDocumentoFavorecido(q);
            break;
        case 1:
            if (!emNumeros(tipo, {11, 16, 17, 18, 21, 22, 23, 24})) ValidaDocumentoFavorecido(q);
            break;
        case 275:
            if (!emNumeros(tipo, {16, 17, 18, 22, 23, 24, 25, 26, 27})) ValidaDocumentoFavorecido(q);
            break;
        case 409:
            if (!emNumeros(tipo, {5, 6, 7})) ValidaDocumentoFavorecido(q);
            break;
        case 341:
            if (!emNumeros(tipo, {16, 17, 18, 19, 22, 25, 27, 28})) ValidaDocumentoFavorecido(q);
            if (emNumeros(tipo, {45}))
                chavesPix(q, {"TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC"},
                          QString::fromUtf8(
                              "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                              "modalidade 45."));
            if (emNumeros(tipo, {47})) {
                const QString conta = campo("TIPO_CONTA").asString();
                if (conta == "1" || conta == "2") campo("TIPO_CONTA").setValue("0" + conta);
                for (const char* c : {"PIX_QRCODE", "FINALIDADE_DOC"})
                    if (campo(c).asString().trimmed().isEmpty())
                        recusa(QString::fromUtf8(
                            "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade "
                            "47.\nFavor Verificar!"));
            }
            break;
        default:
            break;
    }
    if (janela) janela->SetaValorCampoBoleto(true);
    const TotalModalidade total = totalModalidade(titulo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    const double valor = campo("VALOR").asFloat();
    const double soma = q.state() == db::DataSetState::Edit
                            ? total.valorTotal - total.baixada - campo("VALOR").oldValue().toDouble() + valor
                            : total.valorTotal - total.baixada + valor;
    if (detalhe.ArredondaValor(titulo.fieldByName("VALOR_LIQUIDO").asFloat()) <
        detalhe.ArredondaValor(soma)) {
        ui::showMessage(QString::fromUtf8("O valor a pagar não pode ser maior que o valor do título!"),
                        ui::MessageKind::Warning);
        if (janela && janela->DBEdit1->isVisible() && janela->DBEdit1->isEnabled())
            janela->DBEdit1->setFocus();
        ui::silentAbort();
    }
    const double documento = arredonda2(campo("VALOR_DOCUMENTO").asFloat());
    if (campo("CODIGO_BANCO_FORNECEDOR").asFloat() != 33 && documento > 0 &&
        documento != arredonda2(titulo.fieldByName("VALOR").asFloat()) &&
        documento != arredonda2(titulo.fieldByName("VALOR_ABERTO").asFloat()) &&
        documento != arredonda2(titulo.fieldByName("VALOR_ATUALIZADO").asFloat())) {
        ui::showMessage(
            QString::fromUtf8(
                "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
                "Boleto. Verifique!"),
            ui::MessageKind::Warning);
        if (janela && janela->DBComboBox1->isVisible() && janela->DBComboBox1->isEnabled())
            janela->DBComboBox1->setFocus();
        ui::silentAbort();
    }
    if (campo("CODIGO_BANCO_FORNECEDOR").asFloat() == 237 && tipo == "31") {
        const QString conta = campo("CONTA_CORRENTE_FORNECEDOR").asString();
        if (conta.contains('.') || conta.contains('-'))
            recusa(QString::fromUtf8("Atenção! A Conta Corrente informada(") + conta +
                   QString::fromUtf8(") possui caracteres especiais. Verifique o cadastro de Entidades!"));
        // Bradesco's digits are weighed over seven digits: a longer number, or one that is not all digits, is
        // the registration's fault and is named as such instead of failing in the digit routine.
        const auto digito = [](const QString& numero, const QString& nome) {
            static const QRegularExpression seteDigitos("^[0-9]{0,7}$");
            if (!seteDigitos.match(numero).hasMatch())
                recusa(QString::fromUtf8("Atenção! %1 informada(%2) deve ter até 7 dígitos numéricos. Verifique o "
                                         "cadastro de Entidades!")
                           .arg(nome, numero));
            return DigitoModulo11Peso7(numero);
        };
        campo("DIGITO_AGENCIA_FORNECEDOR")
            .setValue(digito(campo("CODIGO_AGENCIA_FORNECEDOR").asString(), QString::fromUtf8("A Agência")));
        campo("DIGITO_CONTA_FORNECEDOR").setValue(digito(conta, QString::fromUtf8("A Conta Corrente")));
    }
    if (campo("CODIGO_BANCO_MODALIDADE").isNull())
        recusa(QString::fromUtf8("É necessário informar o Banco! "), ui::MessageKind::Error);
    const double favorecido = campo("CODIGO_BANCO_FORNECEDOR").asFloat();
    if (banco == 399) {
        if (QStringList{"01", "02", "05", "07", "34", "30"}.contains(tipo) && favorecido != 399)
            recusa(QString::fromUtf8(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
        if ((tipo == "03" || tipo == "31") && favorecido == 399)
            recusa(QString::fromUtf8(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    }
    if (banco == 409 && QStringList{"02", "03", "04"}.contains(tipo) && favorecido != 409)
        recusa(QString::fromUtf8(
            "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));
    if (banco == 33 && tipo != "11" && tipo != "30" && tipo != "31") campo("CODIGO_BARRA_BOLETO").clear();
    const auto conta11 = [&] {
        if (tipo != "11") return;
        if (campo("CODIGO_BARRA_BOLETO").asString().trimmed().isEmpty())
            recusa(QString::fromUtf8(
                       "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."),
                   ui::MessageKind::Error);
        if (campo("DATA_VENCIMENTO_BOLETO").isNull() || campo("DATA_VENCIMENTO_BOLETO").asFloat() <= 0)
            recusa(QString::fromUtf8(
                       "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."),
                   ui::MessageKind::Error);
        if (campo("DATA_PAGAMENTO_BOLETO").isNull() || campo("DATA_PAGAMENTO_BOLETO").asFloat() <= 0)
            recusa(QString::fromUtf8(
                       "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."),
                   ui::MessageKind::Error);
    };
    if (banco == 237 && leiaute == "CNAB 240") {
        if (campo("CODIGO_BANCO").isNull()) campo("CODIGO_BANCO").setValue(237);
        conta11();
    }
    if (banco == 756) {
        ValidaDocumentoFavorecido(q);
        if (campo("CODIGO_BANCO").isNull()) campo("CODIGO_BANCO").setValue(756);
        conta11();
        if (tipo != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                campo(c).clear();
    }
}

void InstalaEventosModalidade(DetalheTituloModalidade& detalhe,
                              TF_Titulo_Pagar_Detalhe_Modalidade* const* janela) {
    db::Query& q = detalhe.Q_Titulo_Modalidade();
    q.afterOpen = [&detalhe](db::Query&) { Q_Titulo_ModalidadeAfterOpen(detalhe); };
    q.afterInsert = [&detalhe](db::Query&) { Q_Titulo_ModalidadeAfterInsert(detalhe); };
    q.beforePost = [&detalhe, janela](db::Query&) {
        Q_Titulo_ModalidadeBeforePost(detalhe, janela ? *janela : nullptr);
    };
}
