-- Objects private to one connection, created when the host routines are registered on it.
-- TEMP tables shadow any main-schema table of the same name and vanish with the connection, so two
-- sessions never see each other's lists, parameter rows or inconsistencies.

-- Multi-value filters handed to SQL: one list per CHAVE, each row filling one value column.
CREATE TEMP TABLE IF NOT EXISTS KORVA__CLAUSULA_IN (
  CHAVE      INTEGER NOT NULL,
  NUMERO     REAL,
  DATA       DATE,
  CARACTER   TEXT
);
CREATE INDEX IF NOT EXISTS temp.KORVA__CLAUSULA_IN_CHAVE ON KORVA__CLAUSULA_IN (CHAVE);

-- Values arrive as text; convert them to the column's type as the server would, with the session's
-- national-language conventions (decimal comma or point; dates dd/mm/yyyy with an optional time).
CREATE TEMP TRIGGER IF NOT EXISTS KORVA__CLAUSULA_IN_CONVERTE AFTER INSERT ON KORVA__CLAUSULA_IN
WHEN typeof(NEW.NUMERO) = 'text' OR typeof(NEW.DATA) = 'text' OR NEW.CARACTER = ''
BEGIN
  UPDATE KORVA__CLAUSULA_IN
     SET NUMERO = CASE WHEN typeof(NUMERO) = 'text' THEN KORVA__TEXTO_PARA_NUMERO(NUMERO) ELSE NUMERO END,
         DATA = CASE WHEN typeof(DATA) = 'text' THEN KORVA__TEXTO_PARA_DATA(DATA) ELSE DATA END,
         CARACTER = NULLIF(CARACTER, '')
   WHERE rowid = NEW.rowid;
END;

-- Session parameters the host leaves for the module (rows named '*BDE*...').
CREATE TEMP TABLE IF NOT EXISTS KORVA__KORVA_SESSION (
  NAME       VARCHAR2(100) NOT NULL,
  C_VALUE    VARCHAR2(4000),
  N_VALUE    NUMBER,
  D_VALUE    DATE
);

-- Accounting inconsistencies recorded by KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.
CREATE TEMP TABLE IF NOT EXISTS KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA NUMBER,
  DATA           DATE,
  CHAVE          NUMBER,
  ESPECIE        VARCHAR2(30),
  DOCUMENTO      VARCHAR2(30),
  DESCRICAO_ERRO VARCHAR2(4000)
);
