#include "notes/incoming/nota_entrada_rotinas.h"

#include <cmath>

#include "framework/rotinas.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The first row of a statement, empty when it returns none.
QVariantList primeiraLinha(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> valores = {}) {
    const db::ResultSet rs = conexao().select(sql, valores);
    return rs.rows.isEmpty() ? QVariantList() : QVariantList(rs.rows[0].begin(), rs.rows[0].end());
}

void erro(const QString& texto) { ui::showMessage(texto, ui::MessageKind::Error); }

// An empty field counts as not greater than zero.
bool maiorQueZero(const ui::DBEdit* e) {
    const db::Field* f = e ? e->field() : nullptr;
    return f && !f->isNull() && f->asFloat() > 0;
}

void zera(ui::DBEdit* e) {
    if (!e || !e->field()) return;
    db::Query* q = e->field()->dataSet();
    if (q->state() == db::DataSetState::Browse) q->edit();
    e->field()->setValue(0);
}

const QColor& corLiberada() {
    static const QColor c = ui::stringToColor("$00AEFFFF");
    return c;
}

void coresLiberado(ui::DBEdit* e, bool liberado) {
    if (!e) return;
    e->setColor(liberado ? corLiberada() : ui::stringToColor("clBtnFace"));
    ui::setFontColor(e, liberado ? QColor(Qt::black) : ui::stringToColor("$00808080"));
}

// A rate that applies (enabled, window colour) or one that does not (disabled, menu colour; it and its value 0).
void aliquotaAplica(ui::DBEdit* aliquota, ui::DBEdit* valor, bool aplica) {
    if (!aliquota) return;
    aliquota->setEnabled(aplica);
    aliquota->setColor(ui::stringToColor(aplica ? "clWindow" : "clMenu"));
    if (!aplica) {
        zera(aliquota);
        zera(valor);
    }
}

void caixa(ui::DBCheckBox* box, bool habilita) {
    if (!box) return;
    box->setEnabled(habilita);
    if (!habilita && box->isChecked()) {
        if (box->link().field() && box->link().edit()) box->link().field()->setAsString(box->valueUnchecked);
        box->setChecked(false);
    }
}

// The release box of a value: enabled when the tax applies; the value writable and in the released colours
// only while the box is ticked.
void liberacaoValor(ui::DBCheckBox* box, ui::DBEdit* valor, bool aplica) {
    if (!box) return;
    caixa(box, aplica);
    const bool liberado = box->isChecked() && aplica;
    if (valor) valor->setReadOnly(!liberado);
    coresLiberado(valor, liberado);
}

QString numeroCurto(double v) { return QString::number(v, 'g', 15); }

bool validarCredito(ui::DBText* descricao, double cfop, double credito, const QString& tabela,
                    const QString& tabelaCfop, const QString& colunaCfop, const QString& mensagem) {
    const QVariantList linha = primeiraLinha(
        QString("SELECT T.CODIGO_CREDITO AS \"Código\", T.DESCRICAO AS \"Descrição\" /*PRG #1757*/\n"
                "  FROM %1 T, %2 TC\n"
                " WHERE T.CODIGO_CREDITO = TC.%3 AND TC.CODIGO_NATUREZA_OPERACAO = :CFOP AND T.CODIGO_CREDITO = :CREDITO\n"
                " ORDER BY 1")
            .arg(tabela, tabelaCfop, colunaCfop),
        {{"CFOP", cfop}, {"CREDITO", credito}});
    db::Field* f = descricao ? descricao->field() : nullptr;
    auto escreve = [f](const QVariant& v) {
        if (!f) return;
        if (f->dataSet()->state() == db::DataSetState::Browse) f->dataSet()->edit();
        f->setValue(v);
    };
    if (!linha.isEmpty()) {
        escreve(linha.value(1));
        return true;
    }
    escreve(QVariant());
    erro(mensagem + numeroCurto(cfop) + "! ");
    return false;
}

}  // namespace

void configurarCampoLiberado(ui::DBEdit* valor, ui::DBCheckBox* liberado) {
    if (!liberado || !valor) return;
    valor->setReadOnly(!liberado->isChecked());
    coresLiberado(valor, liberado->isChecked());
}

void configurarCampoLiberadoBaseAliquota(ui::DBEdit* base, ui::DBEdit* aliquota, ui::DBEdit* valor,
                                         ui::DBCheckBox* liberado) {
    if (!liberado) return;
    const bool aplica = maiorQueZero(base) && maiorQueZero(aliquota);
    caixa(liberado, aplica);
    const bool livre = liberado->isChecked() && aplica;
    if (valor) valor->setReadOnly(!livre);
    coresLiberado(valor, livre);
}

bool validarSituacaoTributariaICMS(const QString& cst, bool valida, ui::DBEdit* aliquota, double transferencia,
                                   ui::DBEdit* valor, ui::DBCheckBox* liberado, const QString& categoria,
                                   double regimeEspecial) {
    bool ok = false;
    const double codigoCategoria = categoria.trimmed().toDouble(&ok);
    const QVariantList cat = primeiraLinha(
        "SELECT NVL(RESSARCIMENTO_ST, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
        {{"C", ok ? codigoCategoria : 0.0}});
    const int ressarcimento = cat.isEmpty() ? 0 : cat.value(0).toInt();
    const QVariantList linha = primeiraLinha(
        "SELECT CODIGO_TIPO_TRIBUTACAO, NVL(DIFERIMENTO, 0), CODIGO_TIPO_DIFERIMENTO FROM KORVA_FIS.SITUACAO_TRIBUTARIA\n"
        " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST",
        {{"CST", cst}});
    if (linha.isEmpty()) {
        erro("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
        return false;
    }
    const int tipo = linha.value(0).toInt();
    bool resultado = true;
    if (ressarcimento == 0 && tipo == 1 && valida) {
        if (!maiorQueZero(aliquota)) {
            erro("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
            resultado = false;
        } else if (!maiorQueZero(valor) && linha.value(1).toInt() == 0) {
            erro("O valor de ICMS deve ser maior que zero. Por favor verifique!");
            resultado = false;
        }
    }
    const bool bandeira = transferencia == 1 || regimeEspecial == 1;
    const bool cst090 = cst.trimmed() == "090";
    const bool fecha =
        tipo != 1 && ((!valida && transferencia == 0 && regimeEspecial == 0) || (bandeira && !cst090));
    aliquotaAplica(aliquota, valor, !fecha);
    if (liberado) {
        const bool aplica = tipo == 1 || (bandeira && cst090);
        caixa(liberado, aplica);
        coresLiberado(valor, liberado->isChecked() && aplica);
        // The value stays writable except with the box clear under either flag on CST 090.
        if (valor) valor->setReadOnly(!liberado->isChecked() && bandeira && cst090);
    }
    return resultado;
}

bool validarSituacaoTributariaIPI(const QString& cst, bool valida, ui::DBEdit* aliquota, ui::DBEdit* valor,
                                  ui::DBCheckBox* liberado) {
    const QVariantList linha = primeiraLinha(
        "SELECT OPERACAO, CODIGO_TIPO_TRIBUTACAO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE CODIGO_SITUACAO_IPI = :CST",
        {{"CST", cst}});
    if (linha.isEmpty()) {
        erro("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
        return false;
    }
    if (linha.value(0).toString().trimmed() != "E") {
        erro("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
        return false;
    }
    const int tipo = linha.value(1).toInt();
    const int aliquotaZero = linha.value(2).toInt();
    if (tipo == 1 && aliquotaZero == 0 && valida) {
        if (!maiorQueZero(aliquota)) {
            erro("A alíquota de IPI deve ser maior que zero. Por favor verifique!");
            return false;
        }
        if (!maiorQueZero(valor)) {
            erro("O valor de IPI deve ser maior que zero. Por favor verifique!");
            return false;
        }
    }
    aliquotaAplica(aliquota, valor, (tipo == 1 && aliquotaZero != 1) || valida);
    liberacaoValor(liberado, valor, tipo == 1);
    return true;
}

bool validarSituacaoTributariaPisCofins(const QString& cst, bool valida, ui::DBEdit* aliquotaPis, ui::DBEdit* valorPis,
                                        ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins,
                                        ui::DBCheckBox* liberadoPis, ui::DBCheckBox* liberadoCofins) {
    const QVariantList linha = primeiraLinha(
        "SELECT OPERACAO, CODIGO_TIPO_TRIBUTACAO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO = :CST",
        {{"CST", cst}});
    if (linha.isEmpty()) {
        erro("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
        return false;
    }
    const int tipo = linha.value(1).toInt();
    const bool tributado = tipo == 1 || tipo == 3;
    auto caixas = [&] {
        liberacaoValor(liberadoPis, valorPis, tributado);
        liberacaoValor(liberadoCofins, valorCofins, tributado);
    };
    if (linha.value(0).toString().trimmed() != "E") {
        erro("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
        caixas();
        return false;
    }
    const int aliquotaZero = linha.value(2).toInt();
    if (tipo == 1 && aliquotaZero == 0 && valida) {
        if (!maiorQueZero(aliquotaPis) || !maiorQueZero(aliquotaCofins)) {
            erro("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
            caixas();
            return false;
        }
        if (!maiorQueZero(valorPis) || !maiorQueZero(valorCofins)) {
            erro("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
            caixas();
            return false;
        }
    }
    bool resultado = true;
    if (tipo == 2 || aliquotaZero == 1) {
        aliquotaAplica(aliquotaPis, valorPis, false);
        aliquotaAplica(aliquotaCofins, valorCofins, false);
        for (ui::DBEdit* e : {valorPis, valorCofins})
            if (e) {
                e->setEnabled(false);
                e->setColor(ui::stringToColor("clMenu"));
            }
    } else if (tributado) {
        for (ui::DBEdit* e : {aliquotaPis, valorPis, aliquotaCofins, valorCofins})
            if (e) {
                e->setEnabled(true);
                e->setColor(ui::stringToColor("clWindow"));
            }
    } else {
        resultado = false;
    }
    caixas();
    return resultado;
}

bool validarCFOPEntrada(double cfop) {
    const QVariantList linha = primeiraLinha(
        "SELECT OPERACAO FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C", {{"C", cfop}});
    if (linha.isEmpty()) {
        erro("É necessário informar um CFOP válido! Por favor verifique!");
        return false;
    }
    if (linha.value(0).toString().trimmed() != "E") {
        erro("O CFOP informado não é de Entrada! Por favor, verifique! ");
        return false;
    }
    return true;
}

bool validarTipoCreditoCFOP(ui::DBText* descricao, double cfop, double credito) {
    return validarCredito(descricao, cfop, credito, "KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "KORVA_FIS.TIPO_CREDITO_CFOP",
                          "CODIGO_TIPO_CREDITO", "Tipo de Crédito não permitido para o CFOP ");
}

bool validarBaseCreditoCFOP(ui::DBText* descricao, double cfop, double credito) {
    return validarCredito(descricao, cfop, credito, "KORVA_FIS.BASE_CREDITO_PIS_COFINS", "KORVA_FIS.BASE_CREDITO_CFOP",
                          "CODIGO_BASE_CREDITO", "Base de Crédito não permitido para o CFOP ");
}

bool validarPisCofinsPessoaFisica(const QString& cst, double fornecedor) {
    const QVariantList linha = primeiraLinha(
        "SELECT E.TIPO_ENTIDADE, NVL(S.PERMITE_PESSOA_FISICA, 0)\n"
        "  FROM KORVA_VEN.ENTIDADE E, KORVA_MAT.FORNECEDOR F, KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
        " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :F AND S.CODIGO_SITUACAO = :CST",
        {{"F", fornecedor}, {"CST", cst}});
    if (linha.isEmpty() || linha.value(0).toString().trimmed() != "F" || linha.value(1).toInt() != 0) return true;
    ui::showMessage("Situação Tributária " + cst + " de Pis/Cofins não permitida para pessoa física!" + "\r" +
                        "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação "
                        "Tributária de Pis/Cofins.",
                    ui::MessageKind::Warning, "..:: Atenção ::..");
    return false;
}

void calcularIcmsDesonerado(double& icms, double& desonerado, double base, double aliquota,
                            double aliquotaDesoneracao) {
    const double devido = (base - base * aliquotaDesoneracao / 100) * aliquota / 100;
    icms = Arredonda(2, devido);
    desonerado = Arredonda(2, base * aliquota / 100 - devido);
}

QString buscarFormaCalculoDifal(const QString& cst, const QString& ufOrigem, const QString& ufDestino, double fornecedor,
                                double material, double categoria, double naturezaEstabelecimento,
                                double enquadramento, double classificacaoFiscal, double cfop,
                                const QDate& dataEntrada) {
    const QVariantList config = primeiraLinha(
        "SELECT CASE WHEN TRIM(INICIO_IMPOSTO_ENTRADA_AUTO) IS NOT NULL AND NVL(ATIVA_NOTA_ENTRADA_UNIFICADA, 0) > 0\n"
        " THEN 'S' ELSE 'N' END FROM KORVA.CONFIG_KORVA");
    const QString automatico = config.isEmpty() ? "N" : config.value(0).toString();
    // Rank by which of nature, framing and classification the parameter row fills; the registration order
    // breaks ties so that the same data always gives the same method.
    const QVariantList linha = primeiraLinha(
        "SELECT DIFAL_FORMA_CALCULO FROM (\n"
        " SELECT P.DIFAL_FORMA_CALCULO, CASE\n"
        "   WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 0\n"
        "   WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 AND NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 THEN 1\n"
        "   WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 2\n"
        "   WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 AND NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 3\n"
        "   WHEN NVL(P.NATUREZA_ESTABELECIMENTO,0) <> 0 THEN 4\n"
        "   WHEN NVL(P.ID_CLASSIFICACAO_FISCAL,0) <> 0 THEN 5\n"
        "   WHEN NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) <> 0 THEN 6 ELSE 7 END AS RANK,\n"
        "   P.ID_PARAMETRO_IMP_ENT_ICMS AS DESEMPATE\n"
        "  FROM KORVA_FIS.PARAMETRO_IMP_ENT_ICMS P\n"
        " WHERE :AUTO = 'S' AND P.UF_ORIGEM = :UF_ORIGEM AND P.UF_DESTINO = :UF_DESTINO\n"
        "   AND P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA\n"
        "   AND (NVL(P.NATUREZA_ESTABELECIMENTO,0) = 0 OR NVL(:NATUREZA,0) = 0 OR P.NATUREZA_ESTABELECIMENTO = :NATUREZA)\n"
        "   AND (NVL(P.ENQUADRAMENTO_ESTABELECIMENTO,0) = 0 OR NVL(:ENQUADRAMENTO,0) = 0 OR P.ENQUADRAMENTO_ESTABELECIMENTO = :ENQUADRAMENTO)\n"
        "   AND (NVL(P.ID_CLASSIFICACAO_FISCAL,0) = 0 OR NVL(:CLASSIFICACAO,0) = 0 OR P.ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO)\n"
        "   AND (NVL(P.CODIGO_NATUREZA_OPERACAO,0) = 0 OR NVL(:CFOP,0) = 0 OR P.CODIGO_NATUREZA_OPERACAO = :CFOP)\n"
        "   AND (NVL(P.CODIGO_SITUACAO_TRIBUTARIA,'0') = '0' OR NVL(:CST,'0') = '0' OR P.CODIGO_SITUACAO_TRIBUTARIA = :CST)\n"
        "   AND (P.DATA_INICIAL IS NULL OR TRUNC(P.DATA_INICIAL) <= TRUNC(:DATA))\n"
        "   AND (P.DATA_FINAL IS NULL OR TRUNC(P.DATA_FINAL) >= TRUNC(:DATA))\n"
        " UNION ALL\n"
        " SELECT CF.FORMA_CALCULO_DIFAL, 9, 0 FROM KORVA_MAT.MATERIAL M, KORVA_FIS.CLASSIFICACAO_FISCAL CF\n"
        "  WHERE M.ID_CLASSIFICACAO_FISCAL = CF.ID_CLASSIFICACAO_FISCAL AND M.CODIGO_MATERIAL = :MATERIAL\n"
        "    AND NVL(CF.POSSUI_EXCECAO_REGRA_DIFAL, 0) = 1\n"
        " UNION ALL\n"
        " SELECT F.FORMA_CALCULO_DIFAL, 10, 0 FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
        ") ORDER BY RANK, DESEMPATE",
        {{"AUTO", automatico},
         {"UF_ORIGEM", ufOrigem},
         {"UF_DESTINO", ufDestino},
         {"CATEGORIA", categoria},
         {"NATUREZA", naturezaEstabelecimento},
         {"ENQUADRAMENTO", enquadramento},
         {"CLASSIFICACAO", classificacaoFiscal},
         {"CFOP", cfop},
         {"CST", cst.isEmpty() ? QVariant() : QVariant(cst)},
         {"DATA", dataEntrada},
         {"MATERIAL", material},
         {"FORNECEDOR", fornecedor}});
    if (linha.isEmpty()) return "U";
    return linha.value(0).toString();
}

double calcularDiferencialAliquota(double interna, double origem) {
    const QVariantList linha =
        primeiraLinha("SELECT ABS(NVL(:INTERNA, 0) - NVL(:ORIGEM, 0)) FROM KORVA.DUAL", {{"INTERNA", interna}, {"ORIGEM", origem}});
    return linha.isEmpty() ? 0 : linha.value(0).toDouble();
}

double calcularBaseDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                         double aliquotaInterna, int liberaBase, double base) {
    const QVariantList linha = primeiraLinha(
        "SELECT KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:p_forma_calculo_difal, :p_valor_mercadoria,\n"
        " :p_diferencial_aliquota, :p_aliquota_estado_origem, :p_aliquota_icms_interno, :p_libera_base_dif_aliquota,\n"
        " :p_base_diferencial_aliquota) AS BASE_DIFERENCIAL_ALIQUOTA FROM KORVA.DUAL",
        {{"p_forma_calculo_difal", forma},
         {"p_valor_mercadoria", valorMercadoria},
         {"p_diferencial_aliquota", diferencial},
         {"p_aliquota_estado_origem", aliquotaOrigem},
         {"p_aliquota_icms_interno", aliquotaInterna},
         {"p_libera_base_dif_aliquota", liberaBase},
         {"p_base_diferencial_aliquota", base}});
    return linha.isEmpty() ? 0 : linha.value(0).toDouble();
}

double calcularValorDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                          double aliquotaInterna, double base) {
    const QVariantList linha = primeiraLinha(
        "SELECT KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:p_forma_calculo_difal, :p_valor_mercadoria,\n"
        " :p_base_diferencial_aliquota, :p_diferencial_aliquota, :p_aliquota_icms_interno, :p_aliquota_estado_origem)\n"
        " AS VALOR_DIFERENCIAL_ALIQUOTA FROM KORVA.DUAL",
        {{"p_forma_calculo_difal", forma},
         {"p_valor_mercadoria", valorMercadoria},
         {"p_base_diferencial_aliquota", base},
         {"p_diferencial_aliquota", diferencial},
         {"p_aliquota_icms_interno", aliquotaInterna},
         {"p_aliquota_estado_origem", aliquotaOrigem}});
    return linha.isEmpty() ? 0 : linha.value(0).toDouble();
}

void calcularBaseValorDifal(const QString& forma, double& valor, double& base, double valorMercadoria,
                            double diferencial, double aliquotaOrigem, double aliquotaInterna, int liberaBase,
                            double baseDigitada) {
    valor = 0;
    base = 0;
    const double b =
        calcularBaseDifal(forma, valorMercadoria, diferencial, aliquotaOrigem, aliquotaInterna, liberaBase, baseDigitada);
    valor = calcularValorDifal(forma, valorMercadoria, diferencial, aliquotaOrigem, aliquotaInterna, b);
    base = b;
}
