T-SQL scripts the way applications, deployment tools and maintenance jobs write them: batches
separated by GO, temporary tables, table variables, IF EXISTS ... DROP, cursors, TRY/CATCH and
transactions. Each case below a line "@@@@" is one text; every one must format, keep every
token and format to the same text again.
@@@@
USE [Sales]
GO
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
IF EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[Orders]') AND type in (N'U'))
DROP TABLE [dbo].[Orders]
GO
CREATE TABLE [dbo].[Orders](
	[OrderID] [int] IDENTITY(1,1) NOT NULL,
	[CustomerID] [nchar](5) NULL,
	[OrderDate] [datetime] NULL CONSTRAINT [DF_Orders_OrderDate] DEFAULT (getdate()),
 CONSTRAINT [PK_Orders] PRIMARY KEY CLUSTERED ([OrderID] ASC)
) ON [PRIMARY]
GO
@@@@
IF OBJECT_ID('tempdb..#work') IS NOT NULL
    DROP TABLE #work;

CREATE TABLE #work (id int NOT NULL PRIMARY KEY, name nvarchar(100) NULL);

INSERT INTO #work (id, name)
SELECT object_id, name FROM sys.tables;

SELECT COUNT(*) FROM #work;

DROP TABLE #work;
@@@@
SET NOCOUNT ON;
DECLARE @ids TABLE (id int PRIMARY KEY, total money);
DECLARE @i int = 0,
        @limit int = 10;
WHILE @i < @limit
BEGIN
    INSERT INTO @ids (id, total) VALUES (@i, $12.50 * @i);
    SET @i = @i + 1;
END
SELECT id, total FROM @ids WHERE total > $20;
@@@@
DECLARE @name sysname;
DECLARE c CURSOR LOCAL FAST_FORWARD FOR
    SELECT name FROM sys.databases WHERE database_id > 4;
OPEN c;
FETCH NEXT FROM c INTO @name;
WHILE @@FETCH_STATUS = 0
BEGIN
    PRINT @name;
    FETCH NEXT FROM c INTO @name;
END
CLOSE c;
DEALLOCATE c;
@@@@
BEGIN TRY
    BEGIN TRANSACTION;
    UPDATE dbo.Accounts SET Balance = Balance - 100 WHERE AccountID = 1;
    UPDATE dbo.Accounts SET Balance = Balance + 100 WHERE AccountID = 2;
    COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0
        ROLLBACK TRANSACTION;
    DECLARE @msg nvarchar(2048) = ERROR_MESSAGE();
    RAISERROR (@msg, 16, 1);
END CATCH
@@@@
BEGIN TRAN
SAVE TRAN before_cleanup
DELETE FROM dbo.Log WHERE LoggedOn < DATEADD(day, -30, GETDATE())
IF @@ROWCOUNT > 100000
    ROLLBACK TRAN before_cleanup
ELSE
    COMMIT WORK
@@@@
IF NOT EXISTS (SELECT 1 FROM sys.sequences WHERE name = 'OrderNumbers')
    CREATE SEQUENCE dbo.OrderNumbers AS int START WITH 1 INCREMENT BY 1;
GO
ALTER SEQUENCE dbo.OrderNumbers RESTART WITH 100;
GO
SELECT NEXT VALUE FOR dbo.OrderNumbers;
GO
DROP SEQUENCE dbo.OrderNumbers;
GO
@@@@
EXEC sp_configure 'show advanced options', 1;
RECONFIGURE;
EXEC sp_configure 'max degree of parallelism', 4;
RECONFIGURE WITH OVERRIDE;
GO
@@@@
BEGIN TRY
    SELECT 1 / 0;
END TRY
BEGIN CATCH
    THROW;
END CATCH
GO
IF @value IS NULL
    THROW 50001, 'The value must be given.', 1;
@@@@
TRUNCATE TABLE dbo.Staging;
GO
BULK INSERT dbo.Staging FROM 'c:\data\staging.csv' WITH (FIELDTERMINATOR = ',', ROWTERMINATOR = '\n', FIRSTROW = 2);
GO
UPDATETEXT dbo.Docs.Body @ptr 0 NULL @chunk
GO
DISABLE TRIGGER dbo.trg_Audit ON dbo.Orders;
ENABLE TRIGGER dbo.trg_Audit ON dbo.Orders;
@@@@
IF EXISTS (SELECT * FROM sys.views WHERE name = 'ActiveCustomers')
    DROP VIEW dbo.ActiveCustomers
GO
CREATE VIEW dbo.ActiveCustomers
AS
SELECT CustomerID, Name FROM dbo.Customers WHERE Active = 1
GO
CREATE NONCLUSTERED INDEX IX_Customers_Name ON dbo.Customers (Name) INCLUDE (Email) WITH (FILLFACTOR = 90)
GO
@@@@
CREATE PROCEDURE dbo.GetOrders
    @CustomerID nchar(5),
    @From datetime = NULL
AS
BEGIN
    SET NOCOUNT ON;
    SELECT OrderID, OrderDate
    FROM dbo.Orders
    WHERE CustomerID = @CustomerID
      AND (@From IS NULL OR OrderDate >= @From)
    ORDER BY OrderDate DESC;
END
GO
EXEC dbo.GetOrders @CustomerID = N'ALFKI';
GO
@@@@
WAITFOR DELAY '00:00:05';
GOTO done;
PRINT 'skipped';
done:
RETURN;
@@@@
ALTER TABLE dbo.Orders ADD CONSTRAINT FK_Orders_Customers FOREIGN KEY (CustomerID) REFERENCES dbo.Customers (CustomerID);
ALTER TABLE dbo.Orders ADD ShippedOn datetime NULL;
ALTER TABLE dbo.Orders DROP COLUMN Obsolete;
GO
@@@@
SET NOCOUNT ON;
SET XACT_ABORT ON;
DECLARE @retries int = 3, @delay char(8) = '00:00:02', @done bit = 0;
WHILE @retries > 0 AND @done = 0
BEGIN
    BEGIN TRY
        BEGIN TRANSACTION;
        UPDATE dbo.Jobs SET Status = 'Running', StartedAt = GETDATE() WHERE JobID = 42 AND Status = 'Queued';
        IF @@ROWCOUNT = 0
            RAISERROR('Job %d is not queued', 16, 1, 42);
        COMMIT TRANSACTION;
        SET @done = 1;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
        SET @retries -= 1;
        IF @retries = 0
        BEGIN
            PRINT 'Giving up on job 42';
            THROW;
        END
        ELSE
            WAITFOR DELAY @delay;
    END CATCH
END
GO
@@@@
DECLARE @id int, @name nvarchar(128), @total money;
DECLARE @c CURSOR;
SET @c = CURSOR LOCAL FAST_FORWARD FOR
    SELECT CustomerID, Name FROM dbo.Customers WHERE Active = 1 ORDER BY Name;
OPEN @c;
FETCH NEXT FROM @c INTO @id, @name;
WHILE @@FETCH_STATUS = 0
BEGIN
    SELECT @total = SUM(Amount) FROM dbo.Orders WHERE CustomerID = @id;
    IF @total IS NULL
    BEGIN
        FETCH NEXT FROM @c INTO @id, @name;
        CONTINUE;
    END
    ELSE IF @total > $100000
        PRINT @name + N' is a key account';
    ELSE
        PRINT @name;
    FETCH NEXT FROM @c INTO @id, @name;
END
CLOSE @c;
DEALLOCATE @c;
@@@@
DECLARE scroller SCROLL CURSOR FOR SELECT name FROM sys.tables;
OPEN GLOBAL scroller
FETCH LAST FROM scroller
FETCH ABSOLUTE 2 FROM scroller
FETCH PRIOR FROM scroller
CLOSE scroller
DEALLOCATE scroller
GO
@@@@
USE tempdb
GO
IF OBJECT_ID('dbo.Staging') IS NOT NULL
BEGIN
    TRUNCATE TABLE dbo.Staging;
    PRINT 'Staging emptied at ' + CONVERT(varchar(30), GETDATE(), 120);
END
GO
DECLARE @i int;
SET @i = 0;
retry:
SET @i = @i + 1;
IF @i < 5 GOTO retry;
RETURN;
@@@@
-- Nightly load: stage the file, switch the audit trigger off while the rows move, keep a
-- savepoint before the merge and undo only that part on a failure.
SET XACT_ABORT ON;
IF OBJECT_ID('tempdb..#stage') IS NOT NULL DROP TABLE #stage;
CREATE TABLE #stage (id int NOT NULL, amount money NULL, note nvarchar(200) NULL);
BULK INSERT #stage
FROM 'D:\loads\orders.csv'
WITH (FIRSTROW = 2, FIELDTERMINATOR = ',', ROWTERMINATOR = '\n', TABLOCK, ORDER (id ASC));
DISABLE TRIGGER trg_orders_audit ON dbo.Orders;
BEGIN TRY
    BEGIN TRANSACTION nightly WITH MARK 'nightly order load';
    SAVE TRANSACTION before_merge;
    UPDATE o SET o.amount = s.amount FROM dbo.Orders o JOIN #stage s ON s.id = o.id;
    COMMIT TRANSACTION nightly;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION before_merge;
    IF @@TRANCOUNT > 0 COMMIT WORK;
END CATCH
ENABLE TRIGGER trg_orders_audit ON dbo.Orders;
GO
@@@@
DECLARE @ptr varbinary(16), @note nvarchar(100) = N' (checked)';
SELECT @ptr = TEXTPTR(pr_info) FROM dbo.pub_info WHERE pub_id = '0736';
UPDATETEXT dbo.pub_info.pr_info @ptr NULL 0 @note;
UPDATETEXT dbo.pub_info.pr_info @ptr 0 NULL
GO
BEGIN DISTRIBUTED TRAN
UPDATE dbo.Accounts SET balance = balance - 10 WHERE id = 1
SAVE before_credit
UPDATE dbo.Accounts SET balance = balance + 10 WHERE id = 2
COMMIT
GO
DISABLE TRIGGER ALL ON DATABASE
ENABLE TRIGGER ALL ON ALL SERVER
@@@@
-- A comma-separated list of the user tables, the way deployment scripts build it.
DECLARE @list nvarchar(max), @doc xml = N'<r><a id="1"/><a id="2"/></r>';
SET @list = STUFF((SELECT ',' + QUOTENAME(name) FROM sys.tables ORDER BY name FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)'), 1, 1, '');
PRINT @list;
SELECT n.a.value('@id', 'int') AS id FROM @doc.nodes('/r/a') AS n(a);
GO
@@@@
-- Schema script of a small order database: tables with keys, defaults and checks, foreign
-- keys added after the tables, indexes and a reporting view.
USE [Shop]
GO
IF OBJECT_ID(N'dbo.OrderLines', N'U') IS NOT NULL
    DROP TABLE dbo.OrderLines;
GO
CREATE TABLE dbo.Customers (
    CustomerID int IDENTITY(1, 1) NOT NULL CONSTRAINT PK_Customers PRIMARY KEY CLUSTERED,
    Name nvarchar(100) COLLATE Latin1_General_CI_AS NOT NULL,
    Email varchar(254) NULL CONSTRAINT UQ_Customers_Email UNIQUE NONCLUSTERED,
    CreatedAt datetime2(0) NOT NULL CONSTRAINT DF_Customers_CreatedAt DEFAULT (sysutcdatetime()),
    RowID uniqueidentifier ROWGUIDCOL NOT NULL DEFAULT newsequentialid()
) ON [PRIMARY]
GO
CREATE TABLE dbo.OrderLines (
    OrderID int NOT NULL,
    LineNo smallint NOT NULL,
    Quantity int NOT NULL CONSTRAINT CK_OrderLines_Quantity CHECK (Quantity > 0),
    UnitPrice money NOT NULL,
    LineTotal AS (Quantity * UnitPrice) PERSISTED,
    Notes nvarchar(max) NULL,
    CONSTRAINT PK_OrderLines PRIMARY KEY CLUSTERED (OrderID ASC, LineNo ASC) WITH (PAD_INDEX = OFF, FILLFACTOR = 90) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
GO
ALTER TABLE dbo.OrderLines WITH CHECK ADD CONSTRAINT FK_OrderLines_Orders FOREIGN KEY (OrderID) REFERENCES dbo.Orders (OrderID) ON DELETE CASCADE
GO
ALTER TABLE dbo.OrderLines CHECK CONSTRAINT FK_OrderLines_Orders
GO
ALTER TABLE dbo.Customers ADD Phone varchar(30) NULL, Country char(2) NOT NULL CONSTRAINT DF_Customers_Country DEFAULT 'NL'
GO
ALTER TABLE dbo.Customers ALTER COLUMN Phone varchar(40) NULL
GO
CREATE NONCLUSTERED INDEX IX_OrderLines_Order ON dbo.OrderLines (OrderID) INCLUDE (Quantity, UnitPrice) WITH (ONLINE = ON) ON [PRIMARY]
GO
CREATE UNIQUE INDEX UX_Customers_Name ON dbo.Customers (Name DESC)
GO
CREATE VIEW dbo.vOrderTotals
WITH SCHEMABINDING
AS
SELECT l.OrderID, COUNT_BIG(*) AS Lines, SUM(l.Quantity * l.UnitPrice) AS Total
FROM dbo.OrderLines AS l
GROUP BY l.OrderID
GO
@@@@
-- A migration step guarded by existence checks, with the changes inside a transaction.
SET XACT_ABORT ON;
BEGIN TRY
    BEGIN TRANSACTION;
    IF COL_LENGTH('dbo.Customers', 'Segment') IS NULL
    BEGIN
        ALTER TABLE dbo.Customers ADD Segment tinyint NULL;
    END
    IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'IX_Customers_Segment')
        CREATE INDEX IX_Customers_Segment ON dbo.Customers (Segment) WITH FILLFACTOR = 80;
    UPDATE dbo.Customers SET Segment = 1 WHERE Segment IS NULL;
    DELETE FROM dbo.AuditLog WHERE LoggedAt < DATEADD(year, -2, GETDATE());
    COMMIT TRANSACTION;
END TRY
BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    THROW;
END CATCH
GO
ALTER VIEW dbo.vOrderTotals
AS
WITH t AS (SELECT OrderID, Quantity * UnitPrice AS Amount FROM dbo.OrderLines)
SELECT OrderID, SUM(Amount) AS Total FROM t GROUP BY OrderID
GO
CREATE TABLE #report (Region varchar(20) NOT NULL, Month tinyint NOT NULL, Amount money NOT NULL DEFAULT 0, PRIMARY KEY (Region, Month));
DECLARE @totals TABLE (Region varchar(20) COLLATE DATABASE_DEFAULT NOT NULL PRIMARY KEY, Total money);
INSERT INTO @totals (Region, Total) SELECT Region, SUM(Amount) FROM #report GROUP BY Region;
DROP TABLE #report;
