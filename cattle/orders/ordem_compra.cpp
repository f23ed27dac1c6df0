/*
 * Runs the browser of cattle purchase orders: the orders of one production line around a base date
 * are laid out on a calendar and changed through a detail window, by dragging an item to another
 * day, or by the situation buttons. B_LocalizaClick fills the query parameters and reopens
 * MainTable, whose rows carregaCalendario turns into calendar items. Ordinary saves pass
 * MainTableBeforePost, which refuses or completes the record; the situation buttons raise
 * v_atualizando_situacao on a hidden detail window to skip that gate. F_OrdemCompraDetalhe is
 * global state the gate tests, so it must be null whenever no detail window exists.
 */
#include "cattle/orders/ordem_compra.h"

#include <QApplication>
#include <QStyle>
#include <memory>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/ordem_compra_fechar_previsao_escala.h"
#include "cattle/orders/ordem_compra_justificativa_preco.h"
#include "cattle/orders/ordem_compra_pesquisa.h"
#include "cattle/orders/ordem_compra_relatorio.h"
#include "cattle/orders/ordem_compra_reprogramar.h"
#include "edoc/records/sefaz.h"
#include "framework/global_form.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/korva_tributos.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/planner.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"

// The constructor points this global at the new window and the destructor clears it. The refusals
// in MainTableBeforePost and the default taxpayer lookup reach the window through it.
TF_OrdemCompra* F_OrdemCompra = nullptr;

// The lookup is held in a static variable, so the save check calls whatever function is assigned
// here. Mind the argument order: callers pass company, CNPJ, state, while the registry form takes
// CNPJ, state, company.
ConsultaCNPJFn TF_OrdemCompra::ConsultaCNPJ = [](double empresa, const QString& cnpj, const QString& uf) {
    TF_SEFAZ registro(F_OrdemCompra);
    return registro.ConsultaCNPJ(cnpj, uf, empresa);
};

namespace {

// Filters are switched by their parameters: 0 turns one off, so ABATE = 1 with the other date
// switches at 0 keeps the orders whose slaughter date lies between DATA_INICIO and DATA_FIM, which
// all four date filters share. The situation filter works on the stored column, a blank one
// counting as PE, while "Situação" is calculated by a package and may differ from SITUACAO. With
// PROPRIETARIO_NOTA = 1 the owner is matched against the supplier of the order's entry invoices
// instead of the order's own rancher. The quoted aliases are the field names used throughout the
// code, so renaming one breaks its readers.
const char* kMainTable =
    R"(SELECT /*PRG# 3356*/ C.ID_ORDEM_COMPRA_GADO "Número Ordem Compra", C.ID_ORDEM_COMPRA_GADO,
 C.CODIGO_EMPRESA "Empresa", C.ID_LINHA_PRODUCAO,
 A.CODIGO_ENTIDADE "Código Assessor", A.NOME "Assessor Pecuário", C.ID_ENTIDADE_ACESSOR,
 P.CODIGO_ENTIDADE "Código Pecuarista", P.NOME "Pecuarista", C.ID_ENTIDADE_PROPRIETARIO,
 C.ID_ENTIDADE_PROPRIETARIO ID_PECUARISTA, P.TIPO_ENTIDADE, NVL(PR.CNPJ_PROPRIEDADE, P.CPF_CNPJ) CPF_CNPJ, P.RG_INSCRICAO,
 DECODE(PC.PREVIDENCIA_CONTRIBUICAO, 'I', 'Contribuinte Individual', 'S', 'Segurado Especial', 'Não Informado') PREVIDENCIA,
 C.ID_PROPRIEDADE_RURAL, PR.DESCRICAO "Propriedade Rural", PR.CNPJ_PROPRIEDADE, PR.NUMERO_CAR, PR.LONGITUDE, PR.LATITUDE,
 NVL(CI.NOME, CI.DESCRICAO) "Cidade", CI.UF,
 C.CODIGO_FUNCIONARIO "Código Funcionário", FU.NOME "Comprador Ordem Compra", C.USUARIO "Comprador",
 C.SEQUENCIAL_TRANSPORTADORA "Código Transportadora", T.RAZAO_SOCIAL "Razão Social Transportadora",
 C.ID_DESTINO_ABATE, D.SIGLA, D.DESCRICAO DESCRICAO_DESTINO_ABATE, D.EXIGE_CONFERENCIA_ASSINATURA, PC.HABILITADO_UE,
 C.ID_ENTIDADE_RESPONSAVEL_ABATE, RA.NOME RESPONSAVEL_ABATE, RA.CODIGO_ENTIDADE CODIGO_RESPONSAVEL_ABATE,
 C.ID_PROPRIEDADE_RURAL_RECEB, PRR.DESCRICAO DESC_PROPRIEDADE_RECEBIMENTO, C.ID_ENTIDADE_PROPRIETARIO_RECEB,
 ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_RECEB, ER.NOME NOME_ENTIDADE_RECEB,
 C.ID_ORDEM_RECEBIMENTO, ORC.PROCEDENCIA PROCEDENCIA_ORDEM_RECEBIMENTO, C.ID_MODIFICA_OC, C.ID_ORDEM_COMPRA_INTEGRACAO,
 C.DATA_COMPRA "Data", C.DATA_EMBARQUE "Data Embarque", C.DATA_ABATE "Data Abate", C.DATA_EMISSAO, C.DATA_FECHAMENTO,
 C.USUARIO_FECHAMENTO, C.DATA_APROVACAO, C.USUARIO_APROVACAO, C.DATA_VALIDADE, NVL(POC.UTILIZA_VALIDADE_OC, 0) UTILIZA_VALIDADE_OC,
 C.DATA_LIBERACAO_ACERTO, C.USUARIO_LIBERACAO_ACERTO, C.LIBERADO_PARA_ACERTO,
 SUBSTR(KORVA_PEC.PKG_ORDEM_COMPRA_GADO.SITUACAO_OC(C.ID_ORDEM_COMPRA_GADO), 1, 10) "Situação",
 SUBSTR(KORVA_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO_OC(C.ID_ORDEM_COMPRA_GADO), 1, 10) "Descrição Situação",
 C.SITUACAO,
 SUBSTR(KORVA_PEC.PKG_ORDEM_COMPRA_GADO.DATA_USUARIO_FATURAMENTO(C.ID_ORDEM_COMPRA_GADO), 1, 80) DATA_USUARIO_FATURAMENTO,
 SUBSTR(KORVA_PEC.PKG_ORDEM_COMPRA_GADO.NOTAS_FISCAIS_ENTRADA(C.ID_ORDEM_COMPRA_GADO), 1, 200) NOTAS_FISCAIS_ENTRADA,
 KORVA_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(C.ID_LINHA_PRODUCAO, C.DATA_ABATE) SITUACAO_ESCALA_OC,
 KORVA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(C.ID_ORDEM_COMPRA_GADO) STATUS_MONITORAMENTO,
 C.JUSTIFICATIVA_CANCELAMENTO, C.JUSTIFICATIVA_ACIMA_TABELA,
 C.QUANTIDADE_CAMINHAO "Quantidade Caminhão", C.PESAR_BALANCA "Pesar Balança", C.PESO_MORTO "Peso Morto",
 C.FUNRURAL_LIVRE "Funrural", C.OBSERVACAO "Observação", C.OBSERVACAO_RECEBIMENTO "Observação Recebimento",
 C.ALIQUOTA_ICMS, C.REDUCAO_ICMS, C.VALOR_ICMS, C.VALOR_FUNRURAL, C.ALIQUOTA_FUNRURAL, C.PORCENTAGEM_COMISSAO, C.VALOR_COMISSAO,
 C.KM_FRETE, C.VALOR_TOTAL_FRETE, C.TOTAL_PAUTA, C.CABECA,
 (SELECT COUNT(*) FROM KORVA_PEC.PESAGEM_GADO PG WHERE PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) "Viagens",
 NVL(C.KM_FRETE, 0) * (SELECT COUNT(*) FROM KORVA_PEC.PESAGEM_GADO PG WHERE PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) "Total Km",
 KORVA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'T') "Distância Terra",
 KORVA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'A') "Distância Asfalto",
 NVL(KORVA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'T'), 0) +
 NVL(KORVA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'A'), 0) "Distância Total",
 NVL((SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I
      WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0) "Valor Total",
 C.COMPRA_TRANSFERENCIA, C.CODIGO_INDICE "Código Moeda", IX.DESCRICAO "Descrição Moeda", C.TIPO_FRETE "Tipo Frete", C.TIPO_ABATE,
 C.PARTICIPA_PROGRAMA_BONUS, NVL(C.RASTREADO, 0) RASTREADO, NVL(C.DESCONSIDERA_DESPESA_ACESSORIA, 0) DESCONSIDERA_DESPESA_ACESSORIA,
 C.NUMERO_MONITORAMENTO_TAC, C.NUMERO_MONIT_TAC_RECEB, C.PRIORIDADE_SOLICITACAO, C.ID_PRECO_ORIGINACAO,
 C.IMPRIMIR_ETIQUETA_COURO, C.DIAS_PRAZO_NEGOCIADO,
 C.PESO_ORIGEM, C.PESO_LIQUIDO_BALANCAO, C.RENDIMENTO_NEGOCIADO, C.RENDIMENTO_REAL, C.QUEBRA_PESO_VIAGEM_CB, C.QUEBRA_SOBRA_CB,
 C.PREJUIZO_LUCRO_LOTE, C.AUMENTO_DIMINUICAO_CUSTO, C.OBSERVACAO_TRANSPORTE,
 C.NEGOCIACAO_MERCADO_FUTURO, C.SITUACAO_NEGOCIACAO_M_FUTURO, C.RESPOSTA_NEGOCIACAO_M_FUTURO,
 DECODE(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'A', 'Aceita - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'DD/MM/YYYY HH24:MI'),
        'R', 'Recusada - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'DD/MM/YYYY HH24:MI'), 'Pendente') DESCR_SIT_NEGOCIACAO_M_FUTURO,
 C.JUSTIFICA_RECUSA_NEGOCIACAO,
 C.ID_CONTRATO_MP, C.PESO_APLICADO_CONTRATO, C.VALOR_BASE_MACHO, C.PERCENTUAL_ACRESCIMO_FUNRURAL, C.AJUSTE_MACHO_PRAZO,
 C.TIPO_AJUSTE_MACHO_PRAZO, C.MEDIA_INDICADORES, C.PESO_APLICADO_INDICADORES, C.MEDIA_HEDGE, C.VALOR_FAT_ACERTO,
 CM.DIAS_MEDIA_INDICADORES, CM.DATA_VIGENCIA_INICIAL, CM.DATA_VIGENCIA_FINAL,
 ROW_NUMBER() OVER (PARTITION BY C.DATA_ABATE ORDER BY C.ID_ORDEM_COMPRA_GADO) - 1 CAMPO_RESOURCE,
 '<p align="center" style="background-color:#C0C0C0"><b><font color="' ||
 DECODE(KORVA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(C.ID_ORDEM_COMPRA_GADO), 'Liberado', 'green', 'Bloqueado', 'red',
        'Em Análise', 'blue', '#FFD700') || '">' ||
 DECODE(KORVA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(C.ID_ORDEM_COMPRA_GADO), 'Liberado', 'Liberado',
        'Bloqueado', 'Bloqueado', 'Em Análise', 'Em Análise', 'Não Solicitado') || '</font></b></p>' ||
 '<p align="left">O.C: Nº ' || C.ID_ORDEM_COMPRA_GADO || '<br>' || SUBSTR('Pec: ' || P.NOME, 1, 25) || '<br>' ||
 SUBSTR('Ass: ' || A.NOME, 1, 25) || '<br>Cabeças: ' || NVL(C.CABECA, 0) || '</p>' ||
 DECODE(C.NEGOCIACAO_MERCADO_FUTURO, 1, '<p align="center" style="background-color:' ||
        DECODE(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'A', '#9EBD79', 'R', '#BD7176', '#FFF493') || '"><b>Mercado Futuro</b></p>', '')
 NUMERO_DESCRICAO_OC
FROM KORVA_PEC.ORDEM_COMPRA_GADO C
 INNER JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = C.CODIGO_INDICE
 LEFT JOIN KORVA_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR
 LEFT JOIN KORVA_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
 LEFT JOIN KORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO_RECEB
 LEFT JOIN KORVA_VEN.ENTIDADE RA ON RA.ID_ENTIDADE = C.ID_ENTIDADE_RESPONSAVEL_ABATE
 LEFT JOIN KORVA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
 LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL
 LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL_RECEB
 LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP
 LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE)
 LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA
 LEFT JOIN KORVA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO
 LEFT JOIN KORVA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
 LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO ORC ON ORC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_RECEBIMENTO
 LEFT JOIN KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO POC ON POC.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 LEFT JOIN KORVA_PEC.CONTRATO_MP CM ON CM.ID_CONTRATO_MP = C.ID_CONTRATO_MP
WHERE C.TIPO_REGISTRO = 'C'
 AND C.CODIGO_EMPRESA = :EMPRESA
 AND (:ID_LINHA_PRODUCAO = 0 OR C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)
 AND (:ASSESSOR = 0 OR C.ID_ENTIDADE_ACESSOR = :ASSESSOR)
 AND (:ID_ORDEM_COMPRA_GADO = 0 OR C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
 AND (:ID_ESPECIE_GADO = 0 OR EXISTS (SELECT 1 FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO IE
      WHERE IE.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND IE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO))
 AND NVL(TRIM(C.SITUACAO), 'PE') IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)
 AND (:ORDEM_COMPRA = 0 OR C.DATA_COMPRA BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:ABATE = 0 OR C.DATA_ABATE BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:FECHAMENTO = 0 OR C.DATA_FECHAMENTO BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:EMISSAO = 0 OR C.DATA_EMISSAO BETWEEN :DATA_INICIO AND :DATA_FIM)
 AND (:PROPRIETARIO = 0
      OR (:PROPRIETARIO_NOTA = 0 AND C.ID_ENTIDADE_PROPRIETARIO = :PROPRIETARIO)
      OR (:PROPRIETARIO_NOTA = 1 AND EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO AC, KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR FO
          WHERE AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND NE.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO
            AND FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR AND FO.ID_ENTIDADE = :PROPRIETARIO)))
/* Clausula ORDER BY */
ORDER BY C.ID_ORDEM_COMPRA_GADO)";

// Since "Situação" is calculated, it can read FA while the column holds another code; the DECODE
// then keeps the column as it is. With FA on screen and AC stored, AC stays; with FE on screen, FE
// is written. The row is found by the old order number. Columns missing from the list, such as
// DATA_APROVACAO or ID_LINHA_PRODUCAO, are not written by an update, even if the field was changed
// in the table.
const char* kModifica =
    R"(UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET CODIGO_EMPRESA = :"Empresa", ID_ENTIDADE_ACESSOR = :ID_ENTIDADE_ACESSOR,
 ID_ENTIDADE_PROPRIETARIO = :ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,
 CODIGO_FUNCIONARIO = :"Código Funcionário", USUARIO = :"Comprador", SEQUENCIAL_TRANSPORTADORA = :"Código Transportadora",
 ID_DESTINO_ABATE = :ID_DESTINO_ABATE, ID_ENTIDADE_RESPONSAVEL_ABATE = :ID_ENTIDADE_RESPONSAVEL_ABATE,
 ID_PROPRIEDADE_RURAL_RECEB = :ID_PROPRIEDADE_RURAL_RECEB, ID_ENTIDADE_PROPRIETARIO_RECEB = :ID_ENTIDADE_PROPRIETARIO_RECEB,
 ID_ORDEM_RECEBIMENTO = :ID_ORDEM_RECEBIMENTO, ID_MODIFICA_OC = :ID_MODIFICA_OC,
 DATA_COMPRA = :"Data", DATA_EMBARQUE = :"Data Embarque", DATA_ABATE = :"Data Abate", DATA_EMISSAO = :DATA_EMISSAO,
 DATA_FECHAMENTO = :DATA_FECHAMENTO, USUARIO_FECHAMENTO = :USUARIO_FECHAMENTO, DATA_VALIDADE = :DATA_VALIDADE,
 DATA_LIBERACAO_ACERTO = :DATA_LIBERACAO_ACERTO, USUARIO_LIBERACAO_ACERTO = :USUARIO_LIBERACAO_ACERTO,
 LIBERADO_PARA_ACERTO = :LIBERADO_PARA_ACERTO, SITUACAO = DECODE(:"Situação", 'FA', SITUACAO, :"Situação"),
 JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA_CANCELAMENTO, JUSTIFICATIVA_ACIMA_TABELA = :JUSTIFICATIVA_ACIMA_TABELA,
 QUANTIDADE_CAMINHAO = :"Quantidade Caminhão", PESAR_BALANCA = :"Pesar Balança", PESO_MORTO = :"Peso Morto",
 FUNRURAL_LIVRE = :"Funrural", OBSERVACAO = :"Observação", OBSERVACAO_RECEBIMENTO = :"Observação Recebimento",
 ALIQUOTA_ICMS = :ALIQUOTA_ICMS, REDUCAO_ICMS = :REDUCAO_ICMS, VALOR_ICMS = :VALOR_ICMS, VALOR_FUNRURAL = :VALOR_FUNRURAL,
 ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, PORCENTAGEM_COMISSAO = :PORCENTAGEM_COMISSAO, VALOR_COMISSAO = :VALOR_COMISSAO,
 KM_FRETE = :KM_FRETE, VALOR_TOTAL_FRETE = :VALOR_TOTAL_FRETE, TOTAL_PAUTA = :TOTAL_PAUTA, CABECA = :CABECA,
 VALOR_TOTAL = :"Valor Total", COMPRA_TRANSFERENCIA = :COMPRA_TRANSFERENCIA, CODIGO_INDICE = :"Código Moeda",
 TIPO_FRETE = :"Tipo Frete", TIPO_ABATE = :TIPO_ABATE, PARTICIPA_PROGRAMA_BONUS = :PARTICIPA_PROGRAMA_BONUS,
 RASTREADO = :RASTREADO, DESCONSIDERA_DESPESA_ACESSORIA = :DESCONSIDERA_DESPESA_ACESSORIA,
 NUMERO_MONITORAMENTO_TAC = :NUMERO_MONITORAMENTO_TAC, NUMERO_MONIT_TAC_RECEB = :NUMERO_MONIT_TAC_RECEB,
 PRIORIDADE_SOLICITACAO = :PRIORIDADE_SOLICITACAO, ID_PRECO_ORIGINACAO = :ID_PRECO_ORIGINACAO,
 IMPRIMIR_ETIQUETA_COURO = :IMPRIMIR_ETIQUETA_COURO, DIAS_PRAZO_NEGOCIADO = :DIAS_PRAZO_NEGOCIADO,
 PESO_ORIGEM = :PESO_ORIGEM, RENDIMENTO_NEGOCIADO = :RENDIMENTO_NEGOCIADO, RENDIMENTO_REAL = :RENDIMENTO_REAL,
 QUEBRA_PESO_VIAGEM_CB = :QUEBRA_PESO_VIAGEM_CB, QUEBRA_SOBRA_CB = :QUEBRA_SOBRA_CB, PREJUIZO_LUCRO_LOTE = :PREJUIZO_LUCRO_LOTE,
 AUMENTO_DIMINUICAO_CUSTO = :AUMENTO_DIMINUICAO_CUSTO, OBSERVACAO_TRANSPORTE = :OBSERVACAO_TRANSPORTE,
 NEGOCIACAO_MERCADO_FUTURO = :NEGOCIACAO_MERCADO_FUTURO, SITUACAO_NEGOCIACAO_M_FUTURO = :SITUACAO_NEGOCIACAO_M_FUTURO,
 RESPOSTA_NEGOCIACAO_M_FUTURO = :RESPOSTA_NEGOCIACAO_M_FUTURO, JUSTIFICA_RECUSA_NEGOCIACAO = :JUSTIFICA_RECUSA_NEGOCIACAO,
 ID_CONTRATO_MP = :ID_CONTRATO_MP, PESO_APLICADO_CONTRATO = :PESO_APLICADO_CONTRATO, VALOR_BASE_MACHO = :VALOR_BASE_MACHO,
 PERCENTUAL_ACRESCIMO_FUNRURAL = :PERCENTUAL_ACRESCIMO_FUNRURAL, AJUSTE_MACHO_PRAZO = :AJUSTE_MACHO_PRAZO,
 TIPO_AJUSTE_MACHO_PRAZO = :TIPO_AJUSTE_MACHO_PRAZO, MEDIA_INDICADORES = :MEDIA_INDICADORES,
 PESO_APLICADO_INDICADORES = :PESO_APLICADO_INDICADORES, MEDIA_HEDGE = :MEDIA_HEDGE, VALOR_FAT_ACERTO = :VALOR_FAT_ACERTO,
 CAMPO_RESOURCE = :CAMPO_RESOURCE,
 NUMERO_DESCRICAO_OC = :NUMERO_DESCRICAO_OC
WHERE ID_ORDEM_COMPRA_GADO = :"OLD_Número Ordem Compra")";

// TIPO_REGISTRO is fixed as 'C' because the main query lists just that type; a row inserted with
// another value would vanish from the browser at the next reload. Here the situation is written as
// it stands, without the FA exception of the update, since MainTableAfterInsert starts a new order
// as PE.
const char* kInsere =
    R"(INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO,
 ID_ENTIDADE_ACESSOR, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, CODIGO_FUNCIONARIO, USUARIO, SEQUENCIAL_TRANSPORTADORA,
 ID_DESTINO_ABATE, ID_ENTIDADE_RESPONSAVEL_ABATE, ID_PROPRIEDADE_RURAL_RECEB, ID_ENTIDADE_PROPRIETARIO_RECEB, ID_ORDEM_RECEBIMENTO,
 ID_MODIFICA_OC, DATA_COMPRA, DATA_EMBARQUE, DATA_ABATE, DATA_EMISSAO, DATA_FECHAMENTO, USUARIO_FECHAMENTO, DATA_APROVACAO,
 USUARIO_APROVACAO, DATA_VALIDADE, SITUACAO, JUSTIFICATIVA_CANCELAMENTO, JUSTIFICATIVA_ACIMA_TABELA, QUANTIDADE_CAMINHAO,
 PESAR_BALANCA, PESO_MORTO, FUNRURAL_LIVRE, OBSERVACAO, OBSERVACAO_RECEBIMENTO, ALIQUOTA_ICMS, REDUCAO_ICMS, VALOR_ICMS,
 VALOR_FUNRURAL, ALIQUOTA_FUNRURAL, PORCENTAGEM_COMISSAO, VALOR_COMISSAO, KM_FRETE, VALOR_TOTAL_FRETE, TOTAL_PAUTA, CABECA,
 VALOR_TOTAL, COMPRA_TRANSFERENCIA, CODIGO_INDICE, TIPO_FRETE, TIPO_ABATE, PARTICIPA_PROGRAMA_BONUS, RASTREADO,
 DESCONSIDERA_DESPESA_ACESSORIA, NUMERO_MONITORAMENTO_TAC, NUMERO_MONIT_TAC_RECEB, PRIORIDADE_SOLICITACAO, ID_PRECO_ORIGINACAO,
 IMPRIMIR_ETIQUETA_COURO, DIAS_PRAZO_NEGOCIADO, NEGOCIACAO_MERCADO_FUTURO, SITUACAO_NEGOCIACAO_M_FUTURO, VALOR_BASE_MACHO,
 CAMPO_RESOURCE, NUMERO_DESCRICAO_OC, PESO_ORIGEM, RENDIMENTO_NEGOCIADO, RENDIMENTO_REAL, QUEBRA_PESO_VIAGEM_CB,
 QUEBRA_SOBRA_CB, PREJUIZO_LUCRO_LOTE, AUMENTO_DIMINUICAO_CUSTO, OBSERVACAO_TRANSPORTE)
VALUES (:"Número Ordem Compra", 'C', :"Empresa", :ID_LINHA_PRODUCAO, :ID_ENTIDADE_ACESSOR, :ID_ENTIDADE_PROPRIETARIO,
 :ID_PROPRIEDADE_RURAL, :"Código Funcionário", :"Comprador", :"Código Transportadora", :ID_DESTINO_ABATE,
 :ID_ENTIDADE_RESPONSAVEL_ABATE, :ID_PROPRIEDADE_RURAL_RECEB, :ID_ENTIDADE_PROPRIETARIO_RECEB, :ID_ORDEM_RECEBIMENTO,
 :ID_MODIFICA_OC, :"Data", :"Data Embarque", :"Data Abate", :DATA_EMISSAO, :DATA_FECHAMENTO, :USUARIO_FECHAMENTO,
 :DATA_APROVACAO, :USUARIO_APROVACAO, :DATA_VALIDADE, :"Situação", :JUSTIFICATIVA_CANCELAMENTO, :JUSTIFICATIVA_ACIMA_TABELA,
 :"Quantidade Caminhão", :"Pesar Balança", :"Peso Morto", :"Funrural", :"Observação", :"Observação Recebimento",
 :ALIQUOTA_ICMS, :REDUCAO_ICMS, :VALOR_ICMS, :VALOR_FUNRURAL, :ALIQUOTA_FUNRURAL, :PORCENTAGEM_COMISSAO, :VALOR_COMISSAO,
 :KM_FRETE, :VALOR_TOTAL_FRETE, :TOTAL_PAUTA, :CABECA, :"Valor Total", :COMPRA_TRANSFERENCIA, :"Código Moeda", :"Tipo Frete",
 :TIPO_ABATE, :PARTICIPA_PROGRAMA_BONUS, :RASTREADO, :DESCONSIDERA_DESPESA_ACESSORIA, :NUMERO_MONITORAMENTO_TAC,
 :NUMERO_MONIT_TAC_RECEB, :PRIORIDADE_SOLICITACAO, :ID_PRECO_ORIGINACAO, :IMPRIMIR_ETIQUETA_COURO, :DIAS_PRAZO_NEGOCIADO,
 :NEGOCIACAO_MERCADO_FUTURO, :SITUACAO_NEGOCIACAO_M_FUTURO, :VALOR_BASE_MACHO, :CAMPO_RESOURCE, :NUMERO_DESCRICAO_OC,
 :PESO_ORIGEM, :RENDIMENTO_NEGOCIADO, :RENDIMENTO_REAL, :QUEBRA_PESO_VIAGEM_CB, :QUEBRA_SOBRA_CB, :PREJUIZO_LUCRO_LOTE,
 :AUMENTO_DIMINUICAO_CUSTO, :OBSERVACAO_TRANSPORTE))";

// Gives the calendar the focus when the scope ends, however it ends: the next keys the user types go there.
struct FocoNoCalendario {
    TF_OrdemCompra& janela;
    explicit FocoNoCalendario(TF_OrdemCompra& j) : janela(j) {}
    ~FocoNoCalendario() { janela.focaCalendario(); }
};

// One colour per situation code, used for the calendar text and for the legend, so the two can't
// drift apart. An unlisted code gives an invalid QColor.
QColor corSituacao(const QString& s) {
    if (s == "PE") return Qt::black;
    if (s == "FE") return Qt::red;
    if (s == "RE") return QColor(0, 128, 0);
    if (s == "AP") return Qt::blue;
    if (s == "AC") return QColor(128, 0, 128);
    if (s == "CA") return QColor(255, 0, 255);
    if (s == "FA") return QColor(128, 0, 0);
    return {};
}

// The day comes from DataHoraServidor and not from the workstation's clock, so the dates stamped
// on orders don't vary from machine to machine.
QVariant hojeServidor() { return DataHoraServidor().date(); }

}  // namespace

// Builds the controls, then the queries, then the handlers that use both, and calls finishCreate
// last. The dynamic queries made here are freed by the destructor; keep the two lists in step when
// adding one.
TF_OrdemCompra::TF_OrdemCompra(QWidget* owner) : TF_EntryGrid5(owner, "F_OrdemCompra") {
    setCaption("Ordens de Compra de Matéria Prima");
    resize(1100, 700);
    B_Pesquisa_Principal->setVisible(true);
    B_Localiza->setVisible(false);
    B_Filtro->setVisible(false);
    auto* barra = static_cast<QHBoxLayout*>(ToolBar1->layout());
    // The position is taken before the three buttons are created, while the last item of the bar
    // is still known to be the stretch.
    const int fim = barra->count() - 1;  // before the stretch
    b_enviar = CriaBotaoBarra(ToolBar1, barra, "b_enviar", "&Enviar", "Imprime relatório de conferência");
    btnReprogramar = CriaBotaoBarra(ToolBar1, barra, "btnReprogramar", "&Reprogramar",
                                    "Reprogramar ordem de compra para outra data de abate");
    btnFecharPrevisao = CriaBotaoBarra(ToolBar1, barra, "btnFecharPrevisao", "&Fechar Previsão Abate",
                                       "Fechar Previsão Escala Abate");
    btnFecharPrevisao->setFixedWidth(160);
    btnReprogramar->setFixedWidth(90);
    AlargaAoTexto(btnReprogramar);  // the bold caption may need more than the bar's width
    for (QWidget* w : {static_cast<QWidget*>(b_enviar), static_cast<QWidget*>(btnReprogramar),
                       static_cast<QWidget*>(btnFecharPrevisao)}) {
        // Each button is taken out and put in at the same index, which pushes the earlier ones to
        // the right. The bar therefore shows btnFecharPrevisao, btnReprogramar and b_enviar from
        // left to right, the reverse of the loop's order, all before the stretch.
        barra->removeWidget(w);
        barra->insertWidget(fim, w);
    }

    auto* cabecalho = ui::addRow(Corpo);
    DBLookupComboBox1 =
        ui::labelled(cabecalho, "Linha Produção", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    cxDatePeriodo = ui::labelled(cabecalho, "Data Base", new ui::DateEdit(this, "cxDatePeriodo"));
    DBPlanner2 = new ui::Planner(this, "DBPlanner2");
    Corpo->addWidget(DBPlanner2, 1);
    auto* rodape = ui::addRow(Corpo);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "&Fechar", "Fecha Ordem Compra");
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "&Cancelar", "Cancela Aprovação");
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "C&alcular", "Calcula Ordem Compra");
    SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", "A&provar", "Aprova Ordem Compra");
    QStyle* estilo = QApplication::style();
    // The pictures are kept in members because AtivaBotoes swaps them at run time: a button that
    // offers an undo shows ImageRetorna and later gets its own picture back.
    ImageFechar = estilo->standardIcon(QStyle::SP_DialogApplyButton);
    ImageCancelar = estilo->standardIcon(QStyle::SP_DialogCancelButton);
    ImageAprovar = estilo->standardIcon(QStyle::SP_DialogYesButton);
    ImageCalcular = estilo->standardIcon(QStyle::SP_BrowserReload);
    ImageRetorna = estilo->standardIcon(QStyle::SP_ArrowBack);
    ImageAvanca = estilo->standardIcon(QStyle::SP_ArrowForward);
    SpeedButton1->setGlyph(ImageFechar);
    SpeedButton2->setGlyph(ImageCancelar);
    SpeedButton3->setGlyph(ImageCalcular);
    SpeedButton4->setGlyph(ImageAprovar);
    // The buttons start disabled and stay so until AtivaBotoes sees a row; with an empty table it
    // returns early and changes nothing.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setEnabled(false);
        rodape->addWidget(b);
    }
    PanelLegenda = new ui::Panel(this, "PanelLegenda");
    auto* legenda = new QHBoxLayout(PanelLegenda);
    legenda->addWidget(new QLabel("Legenda:"));
    // The legend is made from the codes that corSituacao knows. A new situation needs an entry
    // here and a colour there.
    for (auto [texto, sit] : {std::pair{"Pendentes", "PE"},
                              {"Fechadas", "FE"},
                              {"Recebidas", "RE"},
                              {"Aprovadas", "AP"},
                              {"Calculadas", "AC"},
                              {"Canceladas", "CA"},
                              {"Faturadas", "FA"}}) {
        auto* l = new QLabel(texto);
        l->setStyleSheet(QString("color: %1; font-weight: bold;").arg(corSituacao(sit).name()));
        legenda->addWidget(l);
    }
    rodape->addStretch();
    rodape->addWidget(PanelLegenda);

    // Creates a query on the default database and registers it with the form under the given name.
    // The caller keeps the pointer in a member, and the destructor deletes it.
    auto novaQuery = [this](const char* nome, const QString& sql) {
        auto* q = new db::Query(db::defaultDatabase());
        q->objectName = nome;
        q->setSql(sql);
        registerDataSet(q);
        return q;
    };
    // The list holds active lines of process type M in companies the connected user has permission
    // for. The DECODE sorts the session's current company to the top, which is why FormShow can
    // simply take the first row as the starting choice.
    Q_Empresa =
        novaQuery("Q_Empresa",
                  "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.PESAGEM_ITEM_RECEBIMENTO, "
                  "L.UTILIZA_INTEG_API_ARDENO FROM KORVA_PCP.LINHA_PRODUCAO L, KORVA.PERMISSAO_EMPRESA PE "
                  "WHERE L.ATIVA = 1 AND L.TIPO_PROCESSO = 'M' AND PE.CODIGO_EMPRESA = L.CODIGO_EMPRESA "
                  "AND PE.USUARIO = USER AND PE.PERMISSAO = 1 "
                  "ORDER BY DECODE(L.CODIGO_EMPRESA, KORVA.PKG_KORVA.GET_EMPRESA, 0, 1), L.DESCRICAO");
    // GUIA and CONTRATO repeat two columns with null turned into 0. CONTRATO is what the contract
    // step of MainTableBeforePost reads.
    Q_Parametro_Compra =
        novaQuery("Q_Parametro_Compra",
                  "SELECT P.*, DECODE(P.UNIDADE_COMPRA, 'A', '@', P.UNIDADE_COMPRA) UNIDADE_COMPRA_TEXTO, "
                  "NVL(P.INFORMAR_GUIA_RECOLHIMENTO, 0) GUIA, NVL(P.UTILIZA_CONTRATO_MP, 0) CONTRATO "
                  "FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // One row per company, read through parametro(). The approval and daily-limit switches used by
    // AtivaBotoes, validaFormaPagamento and MainTableBeforeDelete come from here.
    Q_Parametros =
        novaQuery("Q_Parametros",
                  "SELECT FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, BLOQ_NEGOCIACAO_OC_APROVADA, "
                  "IMPRIME_DESPESAS_ACESSORIAS_OC, NVL(ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA, "
                  "DIAS_LIMITE_ABATE FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Approval rights match the user by equality.
    Q_Permissao = novaQuery("Q_Permissao",
                            "SELECT TRIM(USUARIO) USUARIO FROM KORVA_PEC.PERMISSAO_APROVACAO "
                            "WHERE CODIGO_EMPRESA = :EMPRESA AND TRIM(USUARIO) = :USUARIO");
    // Newest entry first: the save check reads the first row alone, so this ordering is what makes
    // it the property's current state.
    Q_VerificaSituacao =
        novaQuery("Q_VerificaSituacao",
                  "SELECT TIPO, SITUACAO_APROVACAO, MOTIVO FROM KORVA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE "
                  "WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL ORDER BY DATA DESC, "
                  "ID_HISTORICO_BLOQUEIO DESC");
    // The join gives one row for each item of a price table, so a table with five species appears
    // five times. The save check takes the first row, which with this ordering belongs to the
    // table with the lowest id in force on the date.
    QPrecoOriginacao = novaQuery(
        "QPrecoOriginacao",
        "SELECT P.ID_PRECO_ORIGINACAO, P.DESCRICAO, P.UTILIZA_PRECO_DIAS_PRAZO, I.ID_ESPECIE_GADO, "
        "I.VALOR_BASE, "
        "I.VALOR_MARGEM_NEGOCIACAO FROM KORVA_PEC.PRECO_ORIGINACAO P, KORVA_PEC.PRECO_ORIGINACAO_ITEM I "
        "WHERE I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO AND P.SITUACAO = 'A' AND NVL(P.ENCERRADA, 0) = "
        "0 "
        "AND P.CODIGO_EMPRESA = :EMPRESA AND :DATA BETWEEN P.DATA_VIGENCIA_INICIAL AND P.DATA_VIGENCIA_FINAL "
        "ORDER BY P.ID_PRECO_ORIGINACAO");
    // Approved contracts of the company covering a property on a slaughter date, newest first.
    Q_ContratoMP = novaQuery(
        "Q_ContratoMP",
        "SELECT M.ID_CONTRATO_MP, E.NOME FORNECEDOR, M.DIAS_MEDIA_INDICADORES, M.DATA_VIGENCIA_INICIAL, "
        "M.DATA_VIGENCIA_FINAL, M.AJUSTE_PRECO_MACHO_APRAZO, M.TP_AJUSTE_PRECO_MACHO_APRAZO, "
        "M.ACRESCIMO_PERCENTUAL_FUNRURAL FROM KORVA_PEC.CONTRATO_MP M "
        "JOIN KORVA_PEC.CONTRATO_MP_PROPRIEDADES CP ON CP.ID_CONTRATO_MP = M.ID_CONTRATO_MP "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE_RURAL = CP.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE "
        "WHERE M.CODIGO_EMPRESA = :EMPRESA AND CP.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL "
        "AND M.SITUACAO_APROVACAO = 'A' "
        "AND :DATA_ABATE BETWEEN M.DATA_VIGENCIA_INICIAL AND M.DATA_VIGENCIA_FINAL "
        "ORDER BY M.ID_CONTRATO_MP DESC");
    DS_Empresa = new db::DataSource(Q_Empresa);
    DBLookupComboBox1->setListSource(DS_Empresa, "ID_LINHA_PRODUCAO", "DESCRICAO");
    // empresa() and linhaProducao() read the current row of Q_Empresa, so the query has to be
    // moved to the chosen line before the reload. Without the locate, the reload would fetch the
    // orders of the line selected earlier.
    DBLookupComboBox1->onCloseUp = [this](QObject*) {
        Q_Empresa->locate("ID_LINHA_PRODUCAO", DBLookupComboBox1->keyValue());
        B_LocalizaClick();
    };

    MainTable->setSql(kMainTable);
    UPD_MainTable->modifySQL.setText(kModifica);
    UPD_MainTable->insertSQL.setText(kInsere);
    // As in the update, the row is identified by its old number, so the statement hits the row
    // that was read.
    UPD_MainTable->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :\"OLD_Número Ordem Compra\"");
    // These hooks run for saves from any path, be it the detail window, a calendar drag or a
    // situation button. This is why the save rules live in the table's event and not in the
    // buttons.
    MainTable->beforePost = [this](db::Query& q) { MainTableBeforePost(q); };
    MainTable->afterInsert = [this](db::Query& q) { MainTableAfterInsert(q); };
    MainTable->beforeDelete = [this](db::Query& q) { MainTableBeforeDelete(q); };
    MainTable->afterScroll = [this](db::Query& q) { MainTableAfterScroll(q); };

    // The key of a calendar item is the order number, as set by carregaCalendario, so it can be
    // passed on to locate the order.
    DBPlanner2->onItemMove = [this](const ui::PlannerItem& i, const QDate& d) {
        DBPlanner2ItemMove(i.key, d);
    };
    // The table is moved to the clicked order first, because the edit button works on the current
    // row. Going through the button keeps the double click subject to the button's enabled state.
    DBPlanner2->onItemDblClick = [this](const ui::PlannerItem& i) {
        MainTable->locate("Número Ordem Compra", i.key);
        if (B_Altera->isEnabled()) B_Altera->click();
    };
    // Selecting an item moves the table too, which is what ties the situation buttons to the item
    // the user sees marked.
    DBPlanner2->onItemSelect = [this](const ui::PlannerItem& i) {
        MainTable->locate("Número Ordem Compra", i.key);
    };

    // The situation buttons take no focus: after them and their messages the keys go on in the calendar.
    SpeedButton1->onClick = [this](QObject*) {
        FocoNoCalendario volta(*this);
        SpeedButton1Click();
    };
    SpeedButton2->onClick = [this](QObject*) {
        FocoNoCalendario volta(*this);
        SpeedButton2Click();
    };
    SpeedButton4->onClick = [this](QObject*) {
        FocoNoCalendario volta(*this);
        SpeedButton4Click();
    };
    b_enviar->onClick = [this](QObject*) { b_enviarClick(); };
    btnReprogramar->onClick = [this](QObject*) { btnReprogramarClick(); };
    btnFecharPrevisao->onClick = [this](QObject*) { btnFecharPrevisaoClick(); };
    B_Pesquisa_Principal->onClick = [this](QObject*) { B_Pesquisa_PrincipalClick(); };
    // The global is set before finishCreate, so code run during the creation can already reach the
    // window through it.
    F_OrdemCompra = this;
    finishCreate();
}

TF_OrdemCompra::~TF_OrdemCompra() {
    // The form's own destroy step runs while the controls, the queries and the global pointer are
    // all still in place; the teardown below comes after it.
    runDestroy();
    // The controls outlive the queries they would reach while being torn down.
    DBLookupComboBox1->onCloseUp = nullptr;
    DBPlanner2->onItemMove = nullptr;
    DBPlanner2->onItemDblClick = nullptr;
    DBPlanner2->onItemSelect = nullptr;
    // Cleared just when it still points here: a window created later has taken the global over,
    // and closing an older one must not take it away.
    if (F_OrdemCompra == this) F_OrdemCompra = nullptr;
    // The data source refers to Q_Empresa, so it goes before the query.
    delete DS_Empresa;
    for (db::Query* q :
         {Q_Empresa, Q_Parametro_Compra, Q_Parametros, Q_Permissao, Q_VerificaSituacao, QPrecoOriginacao,
          Q_ContratoMP})
        delete q;
}

// The search window is created with the browser and kept for its whole life;
// B_Pesquisa_PrincipalClick merely shows it.
void TF_OrdemCompra::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_OrdemCompraPesquisa = new TF_OrdemCompraPesquisa(this);
}

// Setting the pointer to null after the delete lets B_Pesquisa_PrincipalClick, which tests it, do
// nothing instead of using a freed window.
void TF_OrdemCompra::FormDestroy() {
    TF_EntryGrid5::FormDestroy();
    delete F_OrdemCompraPesquisa;
    F_OrdemCompraPesquisa = nullptr;
}

// Company of the selected production line, or 0 while the list is closed or empty. The main query
// compares the company by equality, so 0 does not mean "all companies" there.
double TF_OrdemCompra::empresa() const {
    return Q_Empresa->active() && !Q_Empresa->isEmpty() ? Q_Empresa->fieldByName("CODIGO_EMPRESA").asFloat()
                                                        : 0;
}
// Selected production line, or 0 without one. Unlike the company, 0 switches the line filter of
// the main query off, so the orders of each line of the company would be returned.
double TF_OrdemCompra::linhaProducao() const {
    return Q_Empresa->active() && !Q_Empresa->isEmpty()
               ? Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").asFloat()
               : 0;
}
// Number of the order the table stands on, or 0 when there is none. The checks below put it in
// their queries, so they are about the current row and not about an order passed by the caller.
double TF_OrdemCompra::ordemAtual() const {
    return MainTable->active() && !MainTable->isEmpty()
               ? MainTable->fieldByName("Número Ordem Compra").asFloat()
               : 0;
}
// A closed query or a missing parameter row reads as 0, the same as an option switched off. Code
// that must tell the two apart has to count the rows itself, as MainTableBeforePost does.
int TF_OrdemCompra::parametroCompra(const QString& campo) const {
    return Q_Parametro_Compra->active() && !Q_Parametro_Compra->isEmpty()
               ? int(Q_Parametro_Compra->fieldByName(campo).asInteger())
               : 0;
}
// Same convention as parametroCompra, for the company's general purchase parameters: 0 stands for
// switched off and for no row at all.
int TF_OrdemCompra::parametro(const QString& campo) const {
    return Q_Parametros->active() && !Q_Parametros->isEmpty()
               ? int(Q_Parametros->fieldByName(campo).asInteger())
               : 0;
}

// Both parameter queries depend on the selected company, so they are reopened whenever the line
// may have changed. They must be open before anything calls parametro() or parametroCompra(),
// which would otherwise answer 0.
void TF_OrdemCompra::abreParametros() {
    const double e = empresa();
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setAsFloat(e);
    Q_Parametros->open();
    Q_Parametro_Compra->close();
    Q_Parametro_Compra->paramByName("CODIGO_EMPRESA").setAsFloat(e);
    Q_Parametro_Compra->open();
    btnFecharPrevisao->setVisible(parametroCompra("UTILIZA_FECHAMENTO_PREVISAO") == 1);
}

// The order of the steps matters: the lines are opened first because empresa() reads them, the
// base date is set before the reload because the period is derived from it, and the approval right
// is read before AtivaBotoes decides on the approve button.
void TF_OrdemCompra::FormShow() {
    TF_EntryGrid5::FormShow();
    reposicionar_calendario = true;
    Q_Empresa->close();
    Q_Empresa->open();
    Q_Empresa->first();
    // With no permitted line the combo gets a null value, and empresa() and linhaProducao() then
    // answer 0.
    DBLookupComboBox1->setKeyValue(
        Q_Empresa->isEmpty() ? QVariant() : Q_Empresa->fieldByName("ID_LINHA_PRODUCAO").value());
    cxDatePeriodo->setDate(DataHoraServidor().date());
    Q_Permissao->close();
    Q_Permissao->paramByName("EMPRESA").setAsFloat(empresa());
    // The query trims the stored user and compares by equality, so the connected user is trimmed
    // and put in upper case to match.
    Q_Permissao->paramByName("USUARIO").setAsString(UsuarioBanco().trimmed().toUpper());
    Q_Permissao->open();
    B_LocalizaClick();
    form = "O";
    EntrouPrevisoes = false;
    abreParametros();
    AtivaBotoes(*MainTable);
}

// Shows 29 days, 14 on each side of the base date. For a base of 15 March the period runs from 1
// to 29 March, and column 14 corresponds to the 14 days before the base. An invalid date in the
// field falls back to the server's day.
void TF_OrdemCompra::ReposicionarCalendario() {
    const QDate base = cxDatePeriodo->date().isValid() ? cxDatePeriodo->date() : DataHoraServidor().date();
    DBPlanner2->setPeriod(base.addDays(-14), base.addDays(14));
    DBPlanner2->scrollToColumn(14);
}

// The central reload, called after the line changes, when the form is shown and after dialogs. It
// refreshes the company's parameters, discards unsaved changes, binds each parameter of the main
// query and rebuilds the calendar from the result.
void TF_OrdemCompra::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    abreParametros();
    // A refused change (a drag whose save failed) is discarded by the reload.
    if (MainTable->active() && MainTable->state() != db::DataSetState::Browse) MainTable->cancel();
    MainTable->close();
    MainTable->paramByName("EMPRESA").setAsFloat(empresa());
    MainTable->paramByName("ID_LINHA_PRODUCAO").setAsFloat(linhaProducao());
    // These filters are switched off explicitly because parameters keep their last value. A
    // leftover order number, for example, would hide the other orders of the period.
    for (const char* p : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ID_ORDEM_COMPRA_GADO", "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        MainTable->paramByName(p).setAsFloat(0);
    // The slaughter date is the one date filter in use, which matches the calendar: its items are
    // placed by that same date.
    MainTable->paramByName("ABATE").setAsFloat(1);
    // Six codes for the six placeholders of the query. FA is not among them because the filter is
    // on the stored column, whereas FA is shown by the calculated situation.
    const QStringList sit = {"PE", "FE", "RE", "AC", "AP", "CA"};
    for (int i = 0; i < 6; ++i) MainTable->paramByName(QString("SITUACAO%1").arg(i + 1)).setAsString(sit[i]);
    const QDate base = cxDatePeriodo->date().isValid() ? cxDatePeriodo->date() : DataHoraServidor().date();
    DBPlanner2->setPeriod(base.addDays(-14), base.addDays(14));
    if (reposicionar_calendario) ReposicionarCalendario();
    // The limits are read back from the calendar after setPeriod, so the query fetches the days
    // that the calendar can display.
    MainTable->paramByName("DATA_INICIO").setAsDate(DBPlanner2->periodStart());
    MainTable->paramByName("DATA_FIM").setAsDate(DBPlanner2->periodEnd());
    MainTable->open();
    if (reposicionar_calendario) ReposicionarCalendario();
    carregaCalendario();
}

// Field formats have to be set again after each opening, since they are applied to the fields the
// query returned. findField is used so that a result without one of these columns is tolerated.
void TF_OrdemCompra::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    for (const char* f :
         {"Distância Terra", "Distância Asfalto", "Distância Total", "Valor Total", "ALIQUOTA_ICMS",
          "REDUCAO_ICMS", "VALOR_ICMS", "VALOR_FUNRURAL", "ALIQUOTA_FUNRURAL", "KM_FRETE",
          "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "VALOR_COMISSAO", "VALOR_BASE_MACHO",
          "AJUSTE_MACHO_PRAZO", "PESO_APLICADO_CONTRATO", "RENDIMENTO_NEGOCIADO", "RENDIMENTO_REAL", "PREJUIZO_LUCRO_LOTE",
          "AUMENTO_DIMINUICAO_CUSTO"})
        if (db::Field* c = MainTable->findField(f)) c->setDisplayFormat("##,###,##0.00");
    for (const char* f : {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        if (db::Field* c = MainTable->findField(f)) c->setDisplayFormat("##,###,##0.000");
    if (db::Field* c = MainTable->findField("PERCENTUAL_ACRESCIMO_FUNRURAL"))
        c->setDisplayFormat("##,###,##0.0");
    carregaCalendario();
}

// Turns the rows of MainTable into calendar items. The table has to be walked from first to last,
// so its position is saved and restored and the linked controls are kept quiet meanwhile. A closed
// table empties the calendar.
void TF_OrdemCompra::carregaCalendario() {
    if (!MainTable->active()) {
        DBPlanner2->clearItems();
        return;
    }
    const bool previsao = parametroCompra("UTILIZA_FECHAMENTO_PREVISAO") == 1;
    QList<ui::PlannerItem> itens;
    // Without restoring this mark, the table would end on the last row, and the situation buttons
    // would act on a different order from the one the user had selected.
    const auto marca = MainTable->bookmark();
    MainTable->disableControls();
    for (MainTable->first(); !MainTable->eof(); MainTable->next()) {
        ui::PlannerItem i;
        i.key = MainTable->fieldByName("Número Ordem Compra").value();
        i.day = MainTable->fieldByName("Data Abate").asDateTime().date();
        // The slot within the day, counted from 0. Just after a reload it comes from the query's
        // ROW_NUMBER minus 1, so three orders on one day take slots 0, 1 and 2.
        i.resource = int(MainTable->fieldByName("CAMPO_RESOURCE").asInteger());
        i.html = MainTable->fieldByName("NUMERO_DESCRICAO_OC").asString();
        i.fontColor = corSituacao(MainTable->fieldByName("Situação").asString());
        // Orders whose slaughter schedule is closed (F) get a grey background, but just in
        // companies that use the schedule closing; elsewhere the code is ignored.
        if (previsao && MainTable->fieldByName("SITUACAO_ESCALA_OC").asString() == "F")
            i.background = QColor(0xF0, 0xF0, 0xF0);
        itens << i;
    }
    // The mark is checked first because the row it pointed to may be gone, for instance after a
    // deletion.
    if (MainTable->bookmarkValid(marca)) MainTable->gotoBookmark(marca);
    MainTable->enableControls();
    DBPlanner2->setItems(itens);
}

// Runs at each change of row, so the buttons follow the selected order. The caption set here is
// more than decoration: btnFecharPrevisaoClick copies it to the dialog's own button.
void TF_OrdemCompra::MainTableAfterScroll(db::Query&) {
    AtivaBotoes(*MainTable);
    if (!MainTable->active() || MainTable->isEmpty()) return;
    // P offers closing the schedule; any other value offers reopening it.
    if (MainTable->fieldByName("SITUACAO_ESCALA_OC").asString() == "P") {
        btnFecharPrevisao->setCaption("&Fechar Previsão Abate");
        btnFecharPrevisao->setHint("Fechar previsão de Escala de Abate por linha");
    } else {
        btnFecharPrevisao->setCaption("&Reabrir Previsão Abate");
        btnFecharPrevisao->setHint("Reabrir previsão de Escala de Abate por linha");
    }
}

// Sets the state, hint and picture of the four situation buttons from the current row's situation.
// It reads the displayed "Situação" and not the stored column, and leaves the buttons alone when
// there is no row.
void TF_OrdemCompra::AtivaBotoes(db::Query& table) {
    if (!table.active() || table.isEmpty()) return;
    const QString s = table.fieldByName("Situação").asString();
    // Approval is offered when the company uses it and the permission query found the user.
    // SpeedButton4Click checks the right again after its login, so this only governs what is
    // enabled.
    const bool aprova =
        parametro("APROVACAO_ORDEM_COMPRA") == 1 && Q_Permissao->active() && !Q_Permissao->isEmpty();
    // estado: 1 on, 0 off, -1 unchanged; a button whose undo is offered shows the return picture.
    auto set = [this](ui::SpeedButton* b, int estado, const QString& dica, bool retorna,
                      const QIcon& propria) {
        if (estado >= 0) b->setEnabled(estado == 1);
        b->setHint(dica);
        b->setGlyph(retorna ? ImageRetorna : propria);
    };
    // Arguments come in pairs, state and return picture, in the order close, cancel, calculate,
    // approve, followed by the four hints. Keep that order when adding a case.
    auto linha = [&](int f, bool fr, int c, bool cr, int k, bool kr, int a, bool ar, const char* d1,
                     const char* d2, const char* d3, const char* d4) {
        set(SpeedButton1, f, d1, fr, ImageFechar);
        set(SpeedButton2, c, d2, cr, ImageCancelar);
        set(SpeedButton3, k, d3, kr, ImageCalcular);
        set(SpeedButton4, a, d4, ar, ImageAprovar);
    };
    const char* fecha = "Fecha Ordem Compra";
    const char* cancela = "Cancela Aprovação";
    const char* calcula = "Calcula Ordem Compra";
    const char* aprovaDica = "Aprova Ordem Compra";
    const int ap = aprova ? 1 : 0;
    // Worked case: a closed order (FE) and a user with the approval right give 1, true for the
    // first button, which becomes "Desfazer fechamento" with the return picture, 0 for cancel and
    // calculate, and 1 for approve. Without the right, ap is 0 and the approve button is disabled.
    // Once approved (AP), the same button offers the undo instead.
    if (s == "PE")
        linha(1, false, 1, false, 0, false, 0, false, fecha, cancela, calcula, aprovaDica);
    else if (s == "FE")
        linha(1, true, 0, false, 0, false, ap, false, "Desfazer fechamento", cancela, calcula, aprovaDica);
    else if (s == "CA")
        linha(0, false, 1, true, 0, false, 0, false, fecha, "Desfazer cancelamento", calcula, aprovaDica);
    else if (s == "AC")
        linha(0, false, 0, false, -1, true, 0, false, fecha, cancela, "Desfazer calculo de acerto", aprovaDica);
    else if (s == "AP")
        linha(0, false, 0, false, 0, false, ap, true, fecha, cancela, calcula, "Desfazer aprovação");
    else if (s == "RE")
        linha(0, false, 0, false, -1, false, 0, false, fecha, cancela, calcula, aprovaDica);
}

// Opens a browser just for this call, loads a single received order and goes straight to its edit
// action. Returns false when the order is not found under these filters, true once the edit action
// has come back. The window is owned by the smart pointer, so it is gone when the call returns.
bool TF_OrdemCompra::ReabreOrdemAcerto(QWidget* owner, double empresa, double linhaProducao, double idOrdem) {
    auto janela = std::make_unique<TF_OrdemCompra>(owner);
    TF_OrdemCompra* anterior = F_OrdemCompra;
    F_OrdemCompra = janela.get();
    struct Restaura {
        TF_OrdemCompra* anterior;
        TF_OrdemCompra* propria;
        ~Restaura() {
            if (F_OrdemCompra == propria) F_OrdemCompra = anterior;
        }
    } restaura{anterior, janela.get()};
    TF_OrdemCompra& j = *janela;
    j.Q_Empresa->close();
    j.Q_Empresa->open();
    j.Q_Empresa->locate("CODIGO_EMPRESA", empresa);
    // The parameters are read for the given company before the order is opened, since the save
    // checks depend on them.
    j.abreParametros();
    db::Query& m = *j.MainTable;
    m.close();
    m.paramByName("EMPRESA").setAsFloat(empresa);
    m.paramByName("ID_LINHA_PRODUCAO").setAsFloat(linhaProducao);
    m.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem);
    // Query parameters have to be bound even if unused: with the four date switches at 0 below,
    // these two dates filter nothing, and the order is found whatever its dates are.
    const QDate hoje = DataHoraServidor().date();
    m.paramByName("DATA_INICIO").setAsDate(hoje);
    m.paramByName("DATA_FIM").setAsDate(hoje);
    for (const char* p : {"ASSESSOR", "PROPRIETARIO", "PROPRIETARIO_NOTA", "ID_ESPECIE_GADO", "ORDEM_COMPRA",
                          "ABATE", "FECHAMENTO", "EMISSAO"})
        m.paramByName(p).setAsFloat(0);
    // RE goes in the first of the six situation slots, as the call is about received orders; the
    // other slots are bound as well because the statement names them.
    m.paramByName("SITUACAO1").setAsString("RE");
    for (int i = 2; i <= 6; ++i) m.paramByName(QString("SITUACAO%1").arg(i)).setAsString("");
    m.open();
    j.form = "F";
    if (m.isEmpty()) return false;
    j.B_AlteraClick();
    return true;
}

// True when at least one slaughter lot of the current order has a closing date.
// MainTableBeforePost uses it to freeze the rancher and the property.
bool TF_OrdemCompra::VerificaExisteEscalaAbate() {
    return db::defaultDatabase()
               ->connection()
               .scalar(
                   "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID AND "
                   "DATA_FECHAMENTO IS NOT NULL",
                   {{"ID", ordemAtual()}})
               .toInt() > 0;
}

// True when a carcass of one of the order's lots has been released for entry. Lots without such a
// carcass don't count.
bool TF_OrdemCompra::VerificaExisteAbate() {
    return db::defaultDatabase()
               ->connection()
               .scalar(
                   "SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.CARCACA_PESAGEM C WHERE "
                   "L.ID_ORDEM_COMPRA_GADO = :ID "
                   "AND C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND C.LIBERADO_ENTRADA = 1",
                   {{"ID", ordemAtual()}})
               .toInt() > 0;
}

// The rancher must own the property, which the stored pair of ids proves. The message is shown
// here, so the caller just has to stop the save without a second one.
bool TF_OrdemCompra::ValidaPropriedade(double propriedade, double proprietario) {
    const int n = db::defaultDatabase()
                      ->connection()
                      .scalar(
                          "SELECT COUNT(*) FROM KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P "
                          "AND ID_ENTIDADE = :E",
                          {{"P", propriedade}, {"E", proprietario}})
                      .toInt();
    if (n > 0) return true;
    ui::showMessage("ATENÇÃO! A proriedade rural informada não pertence a este produtor.",
                    ui::MessageKind::Warning);
    return false;
}

// Concerns slaughter type T alone; other types, and an order without a rancher code, pass at once.
// For type T the rancher needs a third-party warehouse that has at least one address. It reads
// MainTable and returns the verdict without a message, which the caller supplies.
bool TF_OrdemCompra::validarOCTerceiro() {
    if (MainTable->fieldByName("TIPO_ABATE").asString() != "T") return true;
    const double codigo = MainTable->fieldByName("Código Pecuarista").asFloat();
    if (codigo == 0) return true;
    return db::defaultDatabase()
               ->connection()
               .scalar(
                   "SELECT COUNT(*) FROM KORVA_MAT.V_ALMOXARIFADO A, KORVA_MAT.ENDERECO_ALMOXARIFADO E, "
                   "KORVA_VEN.ENTIDADE EN "
                   "WHERE A.TERCEIROS = 2 AND E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                   "AND A.ID_ENTIDADE_RELACIONADA = EN.ID_ENTIDADE AND EN.CODIGO_ENTIDADE = :C",
                   {{"C", codigo}})
               .toInt() > 0;
}

// Despite its name, true means that no settlement exists for the order, so its rancher and
// property may still be carried over to other records. A failed query answers false, and nothing
// is then propagated.
bool TF_OrdemCompra::ValidaSeExistenciaAcerto() {
    try {
        return db::defaultDatabase()
                   ->connection()
                   .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", ordemAtual()}})
                   .toInt() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Looks for receptions that still carry the rancher and the property the order had before the
// edit, which is why oldValue is used: with the new values the search would miss the very rows
// that need the change. A failed query counts as no need.
bool TF_OrdemCompra::ValidaNecessidadeAtualizaRecebimento() {
    try {
        return db::defaultDatabase()
                   ->connection()
                   .scalar(
                       "SELECT COUNT(*) FROM KORVA_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID "
                       "AND ID_PROPRIEDADE_RURAL = :P AND ID_ENTIDADE_PROPRIETARIO = :E",
                       {{"ID", ordemAtual()},
                        {"P", MainTable->fieldByName("ID_PROPRIEDADE_RURAL").oldValue()},
                        {"E", MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").oldValue()}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// One entry invoice of the order is enough for true, whatever its rancher. Either this or the
// reception check makes MainTableBeforePost ask about the update. A failed query counts as no
// need.
bool TF_OrdemCompra::ValidaNecessidadeAtualizaNotaFiscal() {
    try {
        return db::defaultDatabase()
                   ->connection()
                   .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", ordemAtual()}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Moves the focus to a control of the detail window by its object name. A save can also come from
// the calendar, with no such window or a hidden one, and then nothing happens.
void TF_OrdemCompra::focaDetalhe(const char* nome) {
    if (!F_OrdemCompraDetalhe || !F_OrdemCompraDetalhe->isVisible()) return;
    if (auto* w = F_OrdemCompraDetalhe->findChild<QWidget*>(nome); w && w->isEnabled() && w->isVisible()) {
        // The focus is a convenience that comes right before a refusal stops the save; an error
        // here must not take the place of that refusal.
        try {
            w->setFocus();
        } catch (...) {
        }
    }
}

// The single gate of every save of an order (editor, calendar drag, situation changes).
void TF_OrdemCompra::MainTableBeforePost(db::Query& q) {
    // The situation buttons raise this flag around their own saves, so none of the numbered checks
    // runs for them. The calendar drag has no detail window, and the pointer test keeps it inside
    // the gate.
    if (F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->v_atualizando_situacao) return;
    auto& conn = db::defaultDatabase()->connection();
    const bool inserindo = q.state() == db::DataSetState::Insert;
    const double id = q.fieldByName("Número Ordem Compra").asFloat();
    // Answers false for a new order, which has no earlier values to differ from. Steps that must
    // also cover new orders therefore test inserindo as well.
    auto mudou = [&](const char* campo) {
        return !inserindo && q.fieldByName(campo).value() != q.fieldByName(campo).oldValue();
    };
    // Shows the message, tries to put the focus on the field at fault and ends the save. The steps
    // below carry no return after a refusal: they count on silentAbort leaving the method by an
    // exception.
    auto recusa = [](const QString& texto, const char* foco = nullptr,
                     ui::MessageKind k = ui::MessageKind::Warning) {
        ui::showMessage(texto, k);
        if (foco && F_OrdemCompra) F_OrdemCompra->focaDetalhe(foco);
        ui::silentAbort();
    };
    // 1. Closed schedule.
    if (!inserindo && VerificaExisteEscalaAbate() &&
        (mudou("Código Pecuarista") || mudou("ID_PROPRIEDADE_RURAL")))
        recusa(
            "ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de Compra, não "
            "será possivel "
            "alterar Pecuarista e Propriedade Rural.");
    // 2. Another process changed the situation.
    if (!inserindo) {
        // The stored situation is compared with the one read when the order was loaded. If another
        // user approved the order meanwhile, the database says AP while this window still holds
        // FE, and saving would overwrite the approval.
        const QString guardada = conn.scalar(
                                         "SELECT NVL(TRIM(SITUACAO), 'PE') FROM KORVA_PEC.ORDEM_COMPRA_GADO "
                                         "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                                         {{"ID", id}})
                                     .toString();
        QString antiga = q.fieldByName("Situação").oldValue().toString().trimmed();
        // FA is a calculated value with no counterpart in the column, so the raw column is taken
        // in its place. Blank is then turned into PE, just as the query above does, or an order
        // never given a code would be refused as changed.
        if (antiga == "FA") antiga = q.fieldByName("SITUACAO").oldValue().toString().trimmed();
        if (antiga.isEmpty()) antiga = "PE";
        if (guardada != antiga)
            recusa(
                "ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro "
                "processo!");
    }
    // 3-4. Rancher and property.
    if (q.fieldByName("Código Pecuarista").asString().trimmed().isEmpty())
        recusa("ATENÇÃO! É necessário informar o Pecuarista!", "DBEdit2");
    if (q.fieldByName("ID_PROPRIEDADE_RURAL").asString().trimmed().isEmpty())
        recusa("ATENÇÃO! É necessário informar a Propriedade Rural!", "DBEdit3");
    // 5. A reception of another supplier.
    if (!inserindo) {
        // Compares the main rancher of each reception with the rancher now on the order. A
        // difference means that the reception was marked as coming from another supplier, and the
        // user has to undo that mark first.
        const db::ResultSet rs = conn.select(
            "SELECT E.CODIGO_ENTIDADE FROM KORVA_PEC.RECEBIMENTO_GADO R, KORVA_VEN.ENTIDADE E WHERE "
            "R.ID_ORDEM_COMPRA_GADO = :ID "
            "AND E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO AND R.PECUARISTA_PRINCIPAL = 1",
            {{"ID", id}});
        for (const auto& row : rs.rows)
            if (row.value(0).toDouble() != q.fieldByName("Código Pecuarista").asFloat()) {
                ui::showMessage(
                    "Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista e/ou "
                    "Propriedade da Ordem de Compra, desmarque primeiro o flag de Fornecedor diferente no "
                    "Recebimento!",
                    ui::MessageKind::Warning, "Atenção");
                ui::silentAbort();
            }
    }
    // 6. Taxpayer registry for legal-entity ranchers.
    int registro = 0;
    // Tells "no lookup was made" from "the lookup answered 0". Step 7 goes on in both cases, but
    // not after any other answer.
    bool consultou = false;
    // The lookup is made for a new order or a changed property, and only if the company has it
    // turned on for this operation. Saving other edits costs no call to the service.
    if ((inserindo || mudou("ID_PROPRIEDADE_RURAL")) &&
        ConsultarSEFAZ("OCORIGINACAO", q.fieldByName("Empresa").asFloat(), 0)) {
        // The property's own CNPJ and the state of its city come first; the rancher's are the
        // fallback. An entity that is not of type J is left out, so no lookup is made for it.
        const db::ResultSet rs = conn.select(
            "SELECT NVL(PR.CNPJ_PROPRIEDADE, E.CPF_CNPJ), NVL(CI.UF, E.UF), E.TIPO_ENTIDADE FROM "
            "KORVA_VEN.ENTIDADE E "
            "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :P "
            "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = "
            "NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) "
            "WHERE E.ID_ENTIDADE = :E",
            {{"P", q.fieldByName("ID_PROPRIEDADE_RURAL").value()},
             {"E", q.fieldByName("ID_PECUARISTA").value()}});
        if (!rs.rows.isEmpty() && rs.rows[0].value(2).toString() == "J") {
            consultou = true;
            // An answer of 1 refuses the order as inactive and -1 as a lookup that could not be
            // completed, so a connection problem also stops the save. Other answers let it go on.
            registro = ConsultaCNPJ(q.fieldByName("Empresa").asFloat(), rs.rows[0].value(0).toString(),
                                    rs.rows[0].value(1).toString());
            if (registro == 1)
                recusa(
                    "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.",
                    "DBEdit2");
            if (registro == -1)
                recusa(
                    "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão "
                    "ocorreu. Por favor, "
                    "tente novamente mais tarde.");
        }
    }
    // 7. A new rancher or property reaches receptions and producer notes only once every check below passed.
    bool propagar = false;
    // All conditions have to hold: an existing order, a changed rancher or property, no settlement
    // yet, and receptions or invoices that would be left behind.
    if (!inserindo && (!consultou || registro == 0) &&
        (mudou("Código Pecuarista") || mudou("ID_PROPRIEDADE_RURAL")) && ValidaSeExistenciaAcerto() &&
        (ValidaNecessidadeAtualizaRecebimento() || ValidaNecessidadeAtualizaNotaFiscal())) {
        // The question comes before the remaining checks, but nothing is written yet: the answer
        // is only remembered. If a later step refuses the order, the receptions are untouched. Any
        // answer but yes stops the save.
        if (ui::ask("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e "
                    "Notas Fiscais desta "
                    "Ordem de Compra. Deseja continuar?") != ui::mrYes)
            ui::silentAbort();
        propagar = true;
    }
    // 8. Property belongs to the rancher.
    if (q.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat() != 0 &&
        q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat() != 0 &&
        !ValidaPropriedade(q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat(),
                           q.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat()))
        ui::silentAbort();
    // 9. Billed order.
    {
        // A lot counts as billed (1) when it has a settlement that is not cancelled and a release
        // date for billing. Rows are sorted with the lowest value first, so the first row is 1
        // only if each lot is billed: lots giving 0 and 1 let the save pass, 1 and 1 refuse it. An
        // order without lots passes.
        const db::ResultSet rs = conn.select(
            "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE "
            "AL.ID_LOTE_ABATE = "
            "L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0) THEN 0 "
            "WHEN L.DATA_LIBERACAO_FAT IS NOT NULL THEN 1 ELSE 0 END FATURADO FROM KORVA_PEC.LOTE_ABATE L "
            "WHERE L.ID_ORDEM_COMPRA_GADO = :ID ORDER BY 1",
            {{"ID", id}});
        if (!rs.rows.isEmpty() && rs.rows[0].value(0).toInt() == 1)
            recusa("Operação não Permitida!\r\nOrdem de Compra Faturada!");
    }
    // 10. Validity date.
    if (q.fieldByName("UTILIZA_VALIDADE_OC").asInteger() == 1 && !inserindo && F_OrdemCompraDetalhe &&
        F_OrdemCompraDetalhe->isVisible()) {
        // Applied to existing orders edited in a visible detail window of a company that uses
        // validity dates. A missing validity date is refused as well, and a slaughter on the last
        // valid day is accepted.
        const QDate validade = q.fieldByName("DATA_VALIDADE").asDateTime().date();
        if (!validade.isValid() || q.fieldByName("Data Abate").asDateTime().date() > validade)
            recusa(
                "Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de Validade da "
                "Ordem de Compra!");
    }
    // 11. Blocked property (and the receiving property).
    for (const char* campo : {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL_RECEB"}) {
        const double prop = q.fieldByName(campo).asFloat();
        // The receiving property is optional, so an absent one is skipped; the negotiated property
        // was already required in step 4.
        if (prop == 0 && QString(campo) == "ID_PROPRIEDADE_RURAL_RECEB") continue;
        Q_VerificaSituacao->close();
        Q_VerificaSituacao->paramByName("ID_PROPRIEDADE_RURAL").setAsFloat(prop);
        Q_VerificaSituacao->open();
        // Only the newest history entry counts. It blocks the save when it is of type B and its
        // approval is anything but A; a property with no history passes.
        if (!Q_VerificaSituacao->isEmpty() && Q_VerificaSituacao->fieldByName("TIPO").asString() == "B" &&
            Q_VerificaSituacao->fieldByName("SITUACAO_APROVACAO").asString() != "A") {
            ui::showMessage("Atenção! Propriedade Rural Bloqueada!\rMotivo: " +
                                Q_VerificaSituacao->fieldByName("MOTIVO").asString(),
                            ui::MessageKind::Warning, "Atenção");
            ui::silentAbort();
        }
    }
    // 12. Slaughter window around today. A company without the limit refuses every date.
    {
        // The window is calculated by the database from its own date. With a limit of 30 on 15
        // June, it runs from 16 May to 15 July, both days included.
        const db::ResultSet rs = conn.select(
            "SELECT TRUNC(SYSDATE) - DIAS_LIMITE_ABATE, TRUNC(SYSDATE) + DIAS_LIMITE_ABATE FROM "
            "KORVA_PEC.PARAMETROS "
            "WHERE CODIGO_EMPRESA = :E AND DIAS_LIMITE_ABATE IS NOT NULL",
            {{"E", q.fieldByName("Empresa").value()}});
        const QDate abate = q.fieldByName("Data Abate").asDateTime().date();
        if (rs.rows.isEmpty()) {
            recusa("A Data do Abate deve estar entre:  A ", "MovrenDBDateTimeEdit2");
        } else {
            // The two limits arrive as Julian day numbers and are turned into dates for the
            // comparison and the message.
            const QDate abaixo = db::fromJulian(rs.rows[0].value(0).toDouble()).date();
            const QDate acima = db::fromJulian(rs.rows[0].value(1).toDouble()).date();
            if (!abate.isValid() || abate > acima || abate < abaixo)
                recusa("A Data do Abate deve estar entre: " + abaixo.toString("dd/MM/yyyy") + " A " +
                           acima.toString("dd/MM/yyyy"),
                       "MovrenDBDateTimeEdit2");
        }
    }
    // 13. Calendar slot.
    if (inserindo || mudou("Data Abate"))
        q.fieldByName("CAMPO_RESOURCE")
            .setValue(conn.scalar("SELECT /*PRG# 7184*/ COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
                                  "DATA_ABATE = :D "
                                  "AND ID_ORDEM_COMPRA_GADO <> :ID AND TIPO_REGISTRO = 'C'",
                                  {{"D", q.fieldByName("Data Abate").value()}, {"ID", id}})
                          .toLongLong());
    // 14. Calendar text.
    auto nomePorCodigo = [&](const char* campo) -> QString {
        // Looks the name up by code because the code on the record may have just been changed. A
        // missing code gives an empty text, and names are cut to 20 characters to fit the calendar
        // item.
        const double c = q.fieldByName(campo).asFloat();
        if (c == 0) return {};
        return conn.scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C", {{"C", c}})
            .toString()
            .left(20);
    };
    // This text is what the calendar shows between the save and the next reload; the main query
    // then builds its own version of the field. It is rebuilt at each save because rancher,
    // adviser or head count may have changed.
    q.fieldByName("NUMERO_DESCRICAO_OC")
        .setAsString("O.C: Nº " + QString::number(qint64(id)) + "\r\nPec: " +
                     nomePorCodigo("Código Pecuarista") + "\r\nAss: " + nomePorCodigo("Código Assessor") +
                     "\r\nCabeças: " + q.fieldByName("CABECA").asString());
    // 15-17.
    if (q.fieldByName("NUMERO_CAR").asString().trimmed().isEmpty() &&
        parametroCompra("VALIDA_CADAST_AMBIENTAL_RURAL") == 1)
        recusa(
            "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
            "Cadastro Ambiental.");
    if (q.fieldByName("Código Funcionário").asString().trimmed().isEmpty() &&
        parametroCompra("INFORMAR_COMPRADOR_OC") == 1)
        recusa(
            "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o "
            "Comprador Informado.");
    const QString codEmpresa = QString::number(qint64(empresa()));
    // The two counts are needed because parametroCompra and parametro answer 0 for a missing row.
    // Without them, a company that was never set up would pass as one with its options switched
    // off.
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :E",
                    {{"E", empresa()}})
            .toInt() == 0)
        recusa("Não existe parametros de Ordem de Compra de Gado configurado para a empresa " + codEmpresa +
               ".");
    if (conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}})
            .toInt() == 0)
        recusa("Não existe parametros de Compra de Gado configurado para a empresa " + codEmpresa + ".");
    // 18. Third-party stock.
    if (!validarOCTerceiro())
        recusa("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista " +
                   q.fieldByName("Código Pecuarista").asString() + " - " +
                   q.fieldByName("Pecuarista").asString(),
               "DBEdit2");
    // 19-20. Procedence.
    if ((q.fieldByName("RASTREADO").asInteger() == 1 ||
         ValorConfiguracao("UTILIZA_RASTREABILIDADE").toString() == "1") &&
        q.fieldByName("SIGLA").asString().trimmed().isEmpty())
        recusa(
            "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é obrigatório "
            "informar a "
            "procedência para todas as compras efetuadas, mesmo não sendo animais Rastreados!",
            "DBEdt_Procedencia");
    // Steps 19 and 20 are independent: the first looks for the abbreviation when tracing is in
    // use, by the order or by the general setting, and this one for the destination id itself.
    if (q.fieldByName("HABILITADO_UE").asInteger() == 1 && q.fieldByName("ID_DESTINO_ABATE").isNull())
        recusa(
            "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União Européia\" "
            "marcado.\r"
            "É obrigatório informar a PROCEDÊNCIA neste caso.",
            "DBEdt_Procedencia");
    // 21-22. Active adviser and rancher.
    if (q.fieldByName("ID_ENTIDADE_ACESSOR").asFloat() != 0 &&
        EntidadeAtiva(q.fieldByName("ID_ENTIDADE_ACESSOR").asFloat()) == 0)
        recusa(
            "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            nullptr, ui::MessageKind::Error);
    if (q.fieldByName("Código Pecuarista").asFloat() != 0 &&
        EntidadeAtiva(q.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat()) == 0)
        recusa(
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            nullptr, ui::MessageKind::Error);
    // 23. Procedence requiring signed documents.
    if (F_OrdemCompraDetalhe && !F_OrdemCompraDetalhe->validaProcedenciaDocumentacao(q)) ui::silentAbort();
    // 24. Price table in force.
    if (parametroCompra("VALIDAR_COTA_OC") == 2) {
        // The table in force on the purchase date when the company counts quotas by it, else on the slaughter date.
        const char* campoData = parametroCompra("COTA_ABATE_DATA_DIGITACAO") == 1 ? "Data" : "Data Abate";
        // The price table is looked up by the purchase date or by the slaughter date, and the
        // refusal below names the same date, so that the user knows which field to look at.
        const QVariant data = q.fieldByName(campoData).value();
        QPrecoOriginacao->close();
        QPrecoOriginacao->paramByName("EMPRESA").setAsFloat(empresa());
        QPrecoOriginacao->paramByName("DATA").setValue(data);
        QPrecoOriginacao->open();
        // Just a new order needs a table in force. An existing one is saved even if none covers
        // the date.
        if (inserindo && QPrecoOriginacao->isEmpty())
            recusa("Atenção! Não existe tabela de Preço vigente na data " +
                       q.fieldByName(campoData).asDateTime().date().toString("dd/MM/yyyy") + ". Por favor verifique!",
                   nullptr, ui::MessageKind::Error);
        // An existing order keeps the table it was negotiated under; the one in force is filled in
        // for new orders and for old ones that have none.
        if (!QPrecoOriginacao->isEmpty() && (inserindo || q.fieldByName("ID_PRECO_ORIGINACAO").isNull()))
            q.fieldByName("ID_PRECO_ORIGINACAO")
                .setValue(QPrecoOriginacao->fieldByName("ID_PRECO_ORIGINACAO").value());
    }
    // 25. Receiving property.
    const double propriedade = inserindo ? q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat()
                                         : q.fieldByName("ID_PROPRIEDADE_RURAL").oldValue().toDouble();
    if (q.fieldByName("ID_PROPRIEDADE_RURAL_RECEB").asFloat() == propriedade)
        recusa(
            "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor "
            "verifique!",
            nullptr, ui::MessageKind::Error);
    // 26. Daily purchase limit of a modified order.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1 && F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->v_modifica &&
        q.fieldByName("ID_MODIFICA_OC").asFloat() > 0)
        conn.execute("BEGIN KORVA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:E, :ID); END;",
                     {{"E", q.fieldByName("Empresa").value()}, {"ID", id}});
    // 27. The contract in force for the property on the slaughter date.
    const int contrato = parametroCompra("CONTRATO");
    // The contract is looked up again when something that decides it changes: the rancher, the
    // property or the slaughter date. A calendar drag changes the date, so it comes through here
    // too.
    if ((contrato == 1 || contrato == 2) &&
        (inserindo || mudou("ID_PECUARISTA") || mudou("ID_ENTIDADE_PROPRIETARIO") || mudou("ID_PROPRIEDADE_RURAL") ||
         mudou("Data Abate"))) {
        Q_ContratoMP->close();
        Q_ContratoMP->paramByName("EMPRESA").setAsFloat(q.fieldByName("Empresa").asFloat());
        Q_ContratoMP->paramByName("ID_PROPRIEDADE_RURAL").setAsFloat(q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat());
        Q_ContratoMP->paramByName("DATA_ABATE").setValue(q.fieldByName("Data Abate").value());
        Q_ContratoMP->open();
        if (!Q_ContratoMP->isEmpty()) {
            // Several contracts may cover the same day. The query sorts by id in descending order,
            // so the first row is the newest approved one.
            q.fieldByName("ID_CONTRATO_MP").setValue(Q_ContratoMP->fieldByName("ID_CONTRATO_MP").value());
            // These three belong to the contract and come to the order through a join; they are no
            // columns of the order and are copied so that the record shows the new contract's data
            // before a reload.
            for (const char* f : {"DATA_VIGENCIA_INICIAL", "DATA_VIGENCIA_FINAL", "DIAS_MEDIA_INDICADORES"})
                q.fieldByName(f).setValue(Q_ContratoMP->fieldByName(f).value());
        }
    }
    // Step 7's writes, now that nothing refuses the save any more.
    if (propagar) {
        // The two updates go straight to the database, outside the cached changes of the table.
        // The caller's transaction is what holds them together with the order itself, as
        // DBPlanner2ItemMove arranges for a drag.
        conn.execute(
            "UPDATE KORVA_PEC.RECEBIMENTO_GADO SET ID_PROPRIEDADE_RURAL = :P, ID_ENTIDADE_PROPRIETARIO = :E "
            "WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"P", q.fieldByName("ID_PROPRIEDADE_RURAL").value()},
             {"E", q.fieldByName("ID_ENTIDADE_PROPRIETARIO").value()},
             {"ID", id}});
        conn.execute(
            "UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :P, ID_ENTIDADE = :E "
            "WHERE ID_ORDEM_COMPRA_GADO = :ID",
            {{"P", q.fieldByName("ID_PROPRIEDADE_RURAL").value()},
             {"E", q.fieldByName("ID_ENTIDADE_PROPRIETARIO").value()},
             {"ID", id}});
    }
}

// Gives a new order its number and starting values. The number comes from the sequence at once,
// before the first save, so it is already known when the save checks and the calendar text use it.
void TF_OrdemCompra::MainTableAfterInsert(db::Query& q) {
    const double id = ProximoSequencial("KORVA_PEC.SQ_ORDEM_COMPRA_GADO");
    // The same number goes into both fields because the main query returns the id twice, once
    // under the caption that the insert statement and the code use as key.
    q.fieldByName("Número Ordem Compra").setAsFloat(id);
    q.fieldByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id);
    q.fieldByName("Empresa").setAsFloat(empresa());
    q.fieldByName("ID_LINHA_PRODUCAO").setAsFloat(linhaProducao());
    q.fieldByName("Situação").setAsString("PE");
    // One reading of the server's day serves the purchase, issue, embarkation and slaughter dates,
    // so the four can't end up on different days around midnight.
    const QVariant hoje = hojeServidor();
    q.fieldByName("Data").setValue(hoje);
    q.fieldByName("Comprador").setAsString(UsuarioBanco());
    q.fieldByName("Peso Morto").setAsInteger(1);
    q.fieldByName("Funrural").setAsInteger(0);
    q.fieldByName("Pesar Balança").setAsInteger(1);
    // Explicit zeros keep these numeric fields and flags from being null, which would otherwise
    // reach the insert statement.
    for (const char* f :
         {"ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_FUNRURAL", "Valor Total", "KM_FRETE",
          "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "COMPRA_TRANSFERENCIA", "PARTICIPA_PROGRAMA_BONUS",
          "DESCONSIDERA_DESPESA_ACESSORIA", "RASTREADO", "PRIORIDADE_SOLICITACAO",
          "NEGOCIACAO_MERCADO_FUTURO", "IMPRIMIR_ETIQUETA_COURO", "VALOR_BASE_MACHO"})
        q.fieldByName(f).setAsInteger(0);
    q.fieldByName("VALOR_ICMS").setAsInteger(1);
    for (const char* f : {"DATA_EMISSAO", "Data Embarque", "Data Abate"}) q.fieldByName(f).setValue(hoje);
    q.fieldByName("Código Moeda").setAsInteger(1);
    q.fieldByName("Tipo Frete").setAsString("C");
    q.fieldByName("TIPO_ABATE").setAsString("P");
    // Drops a modification id left from an earlier order, so that the new order is not taken for a
    // modified one.
    if (F_OrdemCompraDetalhe) F_OrdemCompraDetalhe->v_id_modifica_oc = 0;
    // A first guess of the day's slot: with four orders already on today, the new one gets slot 4,
    // since slots start at 0. It needs no exclusion of its own id, as the order is not stored yet.
    // MainTableBeforePost counts again for the date finally chosen.
    q.fieldByName("CAMPO_RESOURCE")
        .setValue(db::defaultDatabase()
                      ->connection()
                      .scalar("SELECT /*PRG# 7184*/ COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
                              "DATA_ABATE = :D AND TIPO_REGISTRO = 'C'",
                              {{"D", hoje}})
                      .toLongLong());
}

// Removes what hangs on the order before its own row goes. Other dependent records are not touched
// by this method.
void TF_OrdemCompra::MainTableBeforeDelete(db::Query& q) {
    auto& conn = db::defaultDatabase()->connection();
    const QVariant id = q.fieldByName("Número Ordem Compra").value();
    // The items and terms of a modification are deleted before the modification itself, the order
    // in which detail rows have to go if they refer to it.
    for (const char* t :
         {"KORVA_PEC.MODIFICA_OC_ITEM", "KORVA_PEC.MODIFICA_OC_PRAZO", "KORVA_PEC.MODIFICA_OC"})
        conn.execute(QString("DELETE FROM %1 WHERE ID_ORDEM_COMPRA_GADO = :ID").arg(t), {{"ID", id}});
    // Done just for cancelled orders in companies with the daily purchase limit, and only for lots
    // of origin A; lots of another origin stay. The test uses the stored column and not the
    // calculated situation.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1 && q.fieldByName("SITUACAO").asString().trimmed() == "CA")
        conn.execute("DELETE FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID AND ORIGEM = 'A'",
                     {{"ID", id}});
}

// 0 opens a new order, 1 changes the current one, and any other value deletes it. The focus guard
// is declared first so that its destructor runs last, when the detail window is already gone.
void TF_OrdemCompra::abreDetalhe(int acao) {
    // Back from the order, the calendar has the focus (also when the order raised).
    FocoNoCalendario volta(*this);
    // The window has no owner, so each way out of this method must delete it and set the global to
    // null. A stale pointer would be followed by the next calendar drag, whose save checks test
    // it.
    F_OrdemCompraDetalhe = new TF_OrdemCompraDetalhe(nullptr);
    try {
        if (acao == 0) {
            F_OrdemCompraDetalhe->NovoRegistro(*MainTable);
        } else if (acao == 1) {
            F_OrdemCompraDetalhe->AlteraRegistro(*MainTable);
        } else {
            int retorno = 0;
            F_OrdemCompraDetalhe->ExcluiRegistro(*MainTable, true, retorno);
            carregaCalendario();
        }
    } catch (...) {
        // The same clean-up as on the normal path, repeated because the exception goes on to the
        // caller. The calendar is not rebuilt here.
        reposicionar_calendario = true;
        delete F_OrdemCompraDetalhe;
        F_OrdemCompraDetalhe = nullptr;
        throw;
    }
    reposicionar_calendario = true;
    delete F_OrdemCompraDetalhe;
    F_OrdemCompraDetalhe = nullptr;
    carregaCalendario();
}

// The calendar takes the focus on the order the list stands on, so the focus moves no order.
void TF_OrdemCompra::focaCalendario() {
    if (!DBPlanner2->isVisible()) return;
    // Selecting the item of the current row keeps the calendar and the table on the same order. An
    // empty table skips this, and the calendar just gets the focus.
    if (MainTable->active() && !MainTable->isEmpty())
        DBPlanner2->selectItem(MainTable->fieldByName("Número Ordem Compra").value());
    DBPlanner2->setFocus(Qt::OtherFocusReason);
}

// A drag changes nothing but the slaughter date, yet it goes through the whole gate in
// MainTableBeforePost, so a drag to a day outside the slaughter window, for example, is refused.
// An order no longer in the table is ignored.
void TF_OrdemCompra::DBPlanner2ItemMove(const QVariant& key, const QDate& toDay) {
    if (!MainTable->locate("Número Ordem Compra", key)) return;
    MainTable->edit();
    MainTable->fieldByName("Data Abate").setValue(toDay);
    // The checks' own writes (receptions following a new property) and the order stand or fall together.
    db::Database* base = db::defaultDatabase();
    // If a transaction is already open, its owner decides how it ends; this method then neither
    // commits nor rolls back.
    const bool propria = !base->inTransaction();
    if (propria) base->startTransaction();
    try {
        // post runs the checks and applyUpdates sends the row. Both are inside the try, so a
        // refusal by a check and an error of the database undo the work alike.
        MainTable->post();
        MainTable->applyUpdates();
        if (propria) base->commit();
    } catch (...) {
        if (propria && base->inTransaction()) base->rollback();
        throw;
    }
    // The cached changes are marked as done only after the commit. Had it failed, they would still
    // be pending, and the next reload would discard them.
    MainTable->commitUpdates();
    carregaCalendario();
}

// --- situation changes -------------------------------------------------------------------------------

void TF_OrdemCompra::validaFormaPagamento(double idOrdemCompra) {
    // Throws through silentAbort when the order may not be closed and returns normally otherwise.
    // The first rule applies to each company, the second just to those with the daily purchase
    // limit.
    auto& conn = db::defaultDatabase()->connection();
    // Percentages are summed as decimals, so 33.33 + 33.33 + 33.34 is exactly 100.
    const double soma =
        conn.scalar(
                "SELECT /*PRG# 7173*/ NVL(SUM(PORCENTAGEM), 0) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                {{"ID", idOrdemCompra}})
            .toDouble();
    // Rounding takes away tiny remainders of the conversion to double. Three terms of 33.33 add up
    // to 99.99 and are refused, and so is an order without terms, whose sum is 0.
    if (Arredonda(6, soma) < 100) {
        ui::showMessage(
            "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
            "igual a "
            "100%! \rPercentual informado na Ordem de Compra: " +
                QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma, 'g', 15) + "%!",
            ui::MessageKind::Error);
        ui::silentAbort();
    }
    if (parametro("ATIVA_ALCADA_COMPRA") != 1) return;
    const db::ResultSet rs = conn.select(
        "SELECT F.DATA, NVL(F.VALOR_PARCELA, 0), NVL(F.CAIXA_DISPONIVEL, 0), "
        " NVL((SELECT A.CAIXA_DISPONIVEL FROM KORVA_PEC.ALCADA_COMPRA_DIARIA A WHERE A.CODIGO_EMPRESA = :E "
        "AND A.DATA = F.DATA), 0) "
        "FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F WHERE F.ID_ORDEM_COMPRA_GADO = :ID ORDER BY F.DATA",
        {{"E", empresa()}, {"ID", idOrdemCompra}});
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Each instalment is held against the cash recorded with it, and the first one that exceeds it
    // stops the closing. 1500.10 against 1500.10 compares 150010 with 150010 and passes; 1500.11
    // does not.
    for (const auto& row : rs.rows) {
        // Cents compared as whole numbers.
        if (qRound64(row.value(1).toDouble() * 100) <= qRound64(row.value(2).toDouble() * 100)) continue;
        ui::showMessage(
            "Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento " +
                db::fromJulian(row.value(0).toDouble()).date().toString("dd/MM/yyyy") +
                " excedeu o \"Caixa Disponível\" para esta data na empresa " +
                QString::number(qint64(empresa())) +
                "!\rValor Parcela: " + br.toString(row.value(1).toDouble(), 'f', 2) +
                ", Caixa Disponível: " + br.toString(row.value(3).toDouble(), 'f', 2),
            ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

// Guards the reopening of a closed order: one finished transport plan is enough to refuse it. The
// message is shown here and the caller simply returns.
bool TF_OrdemCompra::ValidaPlanejamentos() {
    const int n = db::defaultDatabase()
                      ->connection()
                      .scalar(
                          "SELECT COUNT(*) FROM KORVA_PEC.TRANSPORTE_ANIMAL WHERE ID_ORDEM_COMPRA_GADO = :ID "
                          "AND DATA_ENCERRAMENTO IS NOT NULL",
                          {{"ID", ordemAtual()}})
                      .toInt();
    if (n == 0) return true;
    ui::showMessage(
        "ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de transporte "
        "finalizado "
        "para a mesma.\rPara realizar essa operação será necessário desfazer a finalização do(s) "
        "planejamento(s) "
        "de transporte desta ordem de compra!",
        ui::MessageKind::Warning);
    return false;
}

// Catches a contradictory setup: orders within the price tolerance are to be approved
// automatically while the company has order approval switched off. Returns true for any other
// combination.
bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela() {
    if (parametroCompra("APROVACAO_PRECO_ACIMA_WF") == 1 && parametroCompra("VALIDAR_COTA_OC") == 2 &&
        parametro("APROVACAO_ORDEM_COMPRA") == 0) {
        ui::showMessage(
            "Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É "
            "ncessário "
            "habilitar \"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima",
            ui::MessageKind::Warning);
        return false;
    }
    return true;
}

// Moves the order to closed or straight to approved and saves it, asking for a written reason when
// a price is above the table. SpeedButton1Click raises v_atualizando_situacao beforehand, so these
// saves skip the gate. On a normal return the table is left in edit state.
void TF_OrdemCompra::fecharOrdemCompraGado() {
    auto& conn = db::defaultDatabase()->connection();
    const double id = ordemAtual();
    // A reason is needed when an item is marked AM or when a negotiated price exceeds the table
    // price plus its margin: with 250 and a margin of 5, 255 passes and 255.01 does not. The UNION
    // removes duplicates, so the count is either 0 or 1.
    const bool justificar =
        conn.scalar(
                "SELECT COUNT(*) FROM (SELECT 1 FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE "
                "ID_ORDEM_COMPRA_GADO = :ID "
                "AND SITUACAO = 'AM' UNION SELECT 1 FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC N, "
                "KORVA_PEC.PRECO_ORIGINACAO_ITEM I WHERE N.ID_ORDEM_COMPRA_GADO = :ID AND "
                "I.ID_PRECO_ORIGINACAO_ITEM = "
                "N.ID_PRECO_ORIGINACAO_ITEM AND N.VALOR_NEGOCIADO > N.VALOR_TABELA + "
                "NVL(I.VALOR_MARGEM_NEGOCIACAO, 0))",
                {{"ID", id}})
            .toInt() > 0;
    // Returns to edit state after saving because the caller goes on with the same row; gravaOrdem
    // posts it at the end.
    auto grava = [this] {
        MainTable->post();
        MainTable->applyUpdates();
        MainTable->commitUpdates();
        MainTable->edit();
    };
    auto fecha = [&] {
        MainTable->fieldByName("Situação").setAsString("FE");
        MainTable->fieldByName("Descrição Situação").setAsString("Fechada");
        MainTable->fieldByName("DATA_FECHAMENTO").setValue(hojeServidor());
        MainTable->fieldByName("USUARIO_FECHAMENTO").setAsString(UsuarioBanco());
    };
    // Pending changes are saved before the dialog, so that giving up on the reason does not lose
    // them.
    if (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert) {
        MainTable->post();
        MainTable->applyUpdates();
        MainTable->commitUpdates();
    }
    MainTable->edit();
    if (justificar) {
        TF_OrdemCompraJustificativaPreco dlg(this);
        dlg.showModal();
        const QString texto = dlg.MemoJustificativa->toPlainText();
        // A text of blanks counts as no reason. The dialog's result is not looked at: closing it
        // without typing anything ends here as well.
        if (texto.trimmed().isEmpty()) {
            ui::showMessage("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços",
                            ui::MessageKind::Warning);
            // The order may already be closed in the database at this point. The package then
            // undoes the closing there, and the row is put back to PE without date and user, so
            // that both sides agree again.
            if (situacaoGuardada(id) == "FE") {
                conn.execute("BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.DESFAZER_FECHAR(:ID); END;",
                             {{"ID", id}});
                MainTable->fieldByName("Situação").setAsString("PE");
                MainTable->fieldByName("Descrição Situação").setAsString("Pendente");
                MainTable->fieldByName("DATA_FECHAMENTO").clear();
                MainTable->fieldByName("USUARIO_FECHAMENTO").clear();
                grava();
            }
            // Leaves by exception, which also keeps SpeedButton1Click from going on to the
            // attachment and its final save.
            ui::silentAbort();
        }
        // A justified order is closed and never approved on the spot, even in a company with
        // automatic approval: a price above the table has to go through someone.
        MainTable->fieldByName("JUSTIFICATIVA_ACIMA_TABELA").setAsString(texto);
        fecha();
        grava();
        return;
    }
    // Without a price excess, approval is automatic just when the company checks prices by table
    // (2) and has the automatic approval on; otherwise the order is closed as usual.
    if (parametroCompra("VALIDAR_COTA_OC") != 2 || parametroCompra("APROVACAO_PRECO_ACIMA_WF") != 1) {
        fecha();
        grava();
    } else {
        MainTable->fieldByName("Situação").setAsString("AP");
        MainTable->fieldByName("Descrição Situação").setAsString("Aprovada");
        grava();
        // An automatic approval is logged like a manual one, after the row has been saved.
        InsereLog("AP", id);
    }
}

// Reads the situation from the database, as the row in memory may be older. Blank and null come
// back as PE, the same reading the main query's filter uses.
QString TF_OrdemCompra::situacaoGuardada(double id) {
    const QString s =
        db::defaultDatabase()
            ->connection()
            .scalar("SELECT SITUACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", id}})
            .toString()
            .trimmed();
    return s.isEmpty() ? QString("PE") : s;
}

// Tells whether the current order may be changed, showing the reason when it may not. It looks at
// the stored situation. validarRecebimento = 1 also refuses received orders; with other values
// they pass, as pending and closed ones do.
bool TF_OrdemCompra::VerificaSituacao(int validarRecebimento) {
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT SITUACAO, NVL(ID_MODIFICA_OC, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO "
        "= :ID",
        {{"ID", ordemAtual()}});
    // An order not yet stored has nothing to protect, and one with a modification id is accepted
    // whatever its situation.
    if (rs.rows.isEmpty()) return true;
    if (rs.rows[0].value(1).toDouble() > 0) return true;
    const QString s = rs.rows[0].value(0).toString().trimmed();
    // If the detail window says that items can still be included, the refusals for approved and
    // received orders are lifted. Cancelled and calculated orders are refused all the same.
    const bool inclui = F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->habilitaBotaoInclui();
    auto nega = [](const QString& t) {
        ui::showMessage(t, ui::MessageKind::Warning, "Atenção");
        return false;
    };
    if (s == "AP" && !inclui)
        return nega("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!");
    if (s == "CA") return nega("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!");
    if (s == "AC") return nega("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!");
    if (s == "RE" && validarRecebimento == 1 && !inclui)
        return nega(
            "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi "
            "recebida!");
    return true;
}

// The id, time and user are filled in by the database, so the log records the user of the database
// session. SpeedButton4Click passes AP for an approval and CA when an approval is undone.
void TF_OrdemCompra::InsereLog(const QString& tipo, double ordemCompra) {
    db::defaultDatabase()->connection().execute(
        "INSERT /*PRG# 3356*/ INTO KORVA_PEC.HISTORICO_APROVACAO_COMPRA (ID_HISTORICO_APROVACAO_COMPRA, "
        "ID_ORDEM_COMPRA_GADO, "
        "TIPO, DATA, USUARIO) VALUES (KORVA_PEC.SQ_HISTORICO_APROVACAO_COMPRA.NEXTVAL, :ID, :TIPO, SYSDATE, "
        "USER)",
        {{"ID", ordemCompra}, {"TIPO", tipo}});
}

namespace {
// The detail window created hidden for one situation change, released on every path.
struct DetalheOculto {
    // The window is published through the global because MainTableBeforePost looks for
    // v_atualizando_situacao there. Only one detail window can be held this way at a time.
    explicit DetalheOculto(TF_OrdemCompra& b) : browser(b) {
        F_OrdemCompraDetalhe = new TF_OrdemCompraDetalhe(nullptr);
    }
    ~DetalheOculto() {
        delete F_OrdemCompraDetalhe;
        F_OrdemCompraDetalhe = nullptr;
        // Also runs while an exception is on its way out of a refused situation change. An error
        // escaping from a destructor would end the program, so a failed repaint of the calendar is
        // swallowed.
        try {
            browser.carregaCalendario();
        } catch (...) {
        }
    }
    TF_OrdemCompraDetalhe* operator->() const { return F_OrdemCompraDetalhe; }
    TF_OrdemCompra& browser;
};

// The post is skipped when there is no open edit, but updates already posted are still sent.
void gravaOrdem(db::Query& q) {
    if (q.state() != db::DataSetState::Browse) q.post();
    q.applyUpdates();
    q.commitUpdates();
}
}  // namespace

// One button closes and reopens an order, and the situation on the row decides which. Fechar in
// the hidden detail window does the first part; this method then completes the record and saves
// it. A refusal on the way leaves by exception or by return, and the guard releases the window in
// both cases.
void TF_OrdemCompra::SpeedButton1Click() {
    // FE here means that the click asks for a reopening, which a finished transport plan forbids.
    // This is checked before the detail window is even created.
    if (MainTable->fieldByName("Situação").asString() == "FE" && !ValidaPlanejamentos()) return;
    DetalheOculto detalhe(*this);
    validaFormaPagamento(ordemAtual());
    if (!detalhe->Fechar(*MainTable)) return;
    const bool futuro = parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1 &&
                        MainTable->fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1;
    // Read after Fechar has worked on the row: anything but PE goes on with the closing, PE is the
    // branch of an order that is pending again.
    if (MainTable->fieldByName("Situação").asString() != "PE") {
        if (!validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
        // Raised only now, just before the saves. Without it, the gate would compare the stored
        // situation with the one loaded earlier and could refuse this change as made by another
        // process.
        detalhe->v_atualizando_situacao = true;
        fecharOrdemCompraGado();
        gerarAnexoParaAprovacao();
        if (futuro) gravaPDFOrdemCompra(ordemAtual());
    } else {
        if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
        if (futuro) {
            // An order that is pending again needs a new answer to its futures negotiation, so the
            // former reply and the reason of a refusal are wiped.
            MainTable->fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").setAsString("P");
            MainTable->fieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO").setAsString("Pendente");
            MainTable->fieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO").clear();
            MainTable->fieldByName("JUSTIFICA_RECUSA_NEGOCIACAO").clear();
        }
        detalhe->v_atualizando_situacao = true;
    }
    gravaOrdem(*MainTable);
    AtivaBotoes(*MainTable);
}

// Cancels an order or undoes a cancellation; Cancelar in the detail window does the work. The
// inner block ends the life of that window before the last statement, so the situation is copied
// into s inside it.
void TF_OrdemCompra::SpeedButton2Click() {
    const double id = ordemAtual();
    QString s;
    {
        DetalheOculto detalhe(*this);
        detalhe->v_atualizando_situacao = true;
        detalhe->Cancelar(*MainTable);
        AtivaBotoes(*MainTable);
        s = detalhe->situacao_ordem_compra(id);
    }
    // The reason belongs to a cancellation. If the order did not end up as CA, a text left from a
    // former cancellation or an abandoned attempt is removed.
    if (s != "CA")
        db::defaultDatabase()->connection().execute(
            "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET JUSTIFICATIVA_CANCELAMENTO = NULL WHERE "
            "ID_ORDEM_COMPRA_GADO = :ID",
            {{"ID", id}});
}

// Approves an order or takes its approval back. The user has to log in each time, so an unattended
// workstation is not enough to approve with.
void TF_OrdemCompra::SpeedButton4Click() {
    {
        TF_LoginOrdemCompra login(this);
        login.showModal();
        if (login.conectou != 1) {
            ui::showMessage("Usuário e Senha não conferem!", ui::MessageKind::Warning);
            return;
        }
    }
    // The right is read again after the login instead of relying on the result FormShow fetched,
    // which may be out of date by now.
    Q_Permissao->close();
    Q_Permissao->paramByName("EMPRESA").setAsFloat(empresa());
    Q_Permissao->paramByName("USUARIO").setAsString(UsuarioBanco().trimmed().toUpper());
    Q_Permissao->open();
    if (Q_Permissao->isEmpty()) {
        ui::showMessage("Usuário sem permissão para esta operação!", ui::MessageKind::Warning);
        return;
    }
    DetalheOculto detalhe(*this);
    // The situation and the number are kept before Aprovar runs, because the row may change or the
    // table may move during it; the locate below returns to the same order.
    const QString antes = MainTable->fieldByName("Situação").asString();
    const double id = ordemAtual();
    if (!detalhe->Aprovar(*MainTable)) return;
    detalhe->v_atualizando_situacao = true;
    MainTable->locate("Número Ordem Compra", id);
    if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
    // The former situation gives the direction. Any situation but AP becomes approved; an approved
    // order goes back to closed.
    if (antes != "AP") {
        MainTable->fieldByName("Situação").setAsString("AP");
        MainTable->fieldByName("Descrição Situação").setAsString("Aprovada");
        MainTable->post();
        InsereLog("AP", id);
    } else {
        // The closing date and user are set anew, so they name the person who withdrew the
        // approval and not the one who first closed the order. The log entry is CA.
        MainTable->fieldByName("Situação").setAsString("FE");
        MainTable->fieldByName("Descrição Situação").setAsString("Fechada");
        MainTable->fieldByName("DATA_FECHAMENTO").setValue(hojeServidor());
        MainTable->fieldByName("USUARIO_FECHAMENTO").setAsString(UsuarioBanco());
        MainTable->post();
        InsereLog("CA", id);
    }
    detalhe->atualizarSituacao();
    AtivaBotoes(*MainTable);
}

// --- dialogs -------------------------------------------------------------------------------------------

void TF_OrdemCompra::btnFecharPrevisaoClick() {
    // The dialog starts on the slaughter date of the current order, or on the base date when the
    // calendar is empty.
    TF_OrdemCompraFecharPrevisaoEscala dlg(this);
    dlg.vDataAbate = MainTable->active() && !MainTable->isEmpty()
                         ? MainTable->fieldByName("Data Abate").asDateTime().date()
                         : cxDatePeriodo->date();
    dlg.vIdLinhaProducao = linhaProducao();
    // The caption and hint of the browser's button are copied, so the dialog offers closing or
    // reopening just as MainTableAfterScroll worked it out for the current row.
    dlg.btnFechar->setCaption(btnFecharPrevisao->caption());
    dlg.btnFechar->setHint(btnFecharPrevisao->hint());
    mostraERecarrega(dlg);
}

void TF_OrdemCompra::btnReprogramarClick() {
    // Receives the current order's number, which is 0 when the table is empty.
    TF_OrdemCompraReprogramar dlg(this, ordemAtual());
    mostraERecarrega(dlg);
}

// The browser reloads after a dialog also when the dialog raised.
void TF_OrdemCompra::mostraERecarrega(ui::Form& dlg) {
    // The reload is needed on the error path too, because the dialog may have written something
    // before it failed. The exception is then passed on.
    try {
        dlg.showModal();
    } catch (...) {
        B_LocalizaClick();
        throw;
    }
    B_LocalizaClick();
}

void TF_OrdemCompra::B_Pesquisa_PrincipalClick() {
    // The search window belongs to this form and is only shown, not created, so it is the same
    // window each time.
    if (F_OrdemCompraPesquisa) F_OrdemCompraPesquisa->show();
}

void TF_OrdemCompra::B_PrintClick() { OrdemCompraRelatorio::visualiza(*this); }
void TF_OrdemCompra::gerarAnexoParaAprovacao() { OrdemCompraRelatorio::gerarAnexoParaAprovacao(*this); }
void TF_OrdemCompra::gravaPDFOrdemCompra(double id) { OrdemCompraRelatorio::gravaPDFOrdemCompra(*this, id); }
void TF_OrdemCompra::b_enviarClick() { OrdemCompraRelatorio::enviar(*this); }

// Registers the browser under its window name with a function that creates it on demand. The
// static flag makes further calls harmless, so several start-up paths may call it without
// registering the name twice.
void RegistraJanelasOrdemCompra() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    ui::registerWindow("F_OrdemCompra", [] { return new TF_OrdemCompra(nullptr); });
}
